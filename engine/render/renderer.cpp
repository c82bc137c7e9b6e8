// The Renderer: libraries by name, planning each frame and handing it to the backend.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/art/art.h"
#include "engine/render/renderer.h"

namespace sw {

namespace {

// What an image waiting for its art shows: nothing.
constexpr const char* kPendingImage = "\x01pending";

std::vector<Material> builtInMaterials() {
    std::vector<Material> out;
    Material lit;
    lit.name = "Lit";
    out.push_back(lit);

    Material unlit;
    unlit.name = "Unlit";
    unlit.shader = ShaderKind::Unlit;
    out.push_back(unlit);

    Material sea;
    sea.name = "Sea";
    sea.shader = ShaderKind::Sea;
    sea.color = Color::hex(0x3a8fc4);
    sea.setFloat("_WaveHeight", 0.35f);
    sea.setFloat("_WaveLength", 9.0f);
    sea.setFloat("_WaveSpeed", 1.2f);
    sea.setColor("_DeepColor", Color::hex(0x1d5f93));
    out.push_back(sea);

    Material fill;
    fill.name = "Fill";
    fill.shader = ShaderKind::Fill;
    fill.color = Color::hex(0x53d769);
    fill.fog = false;
    fill.setFloat("_Fill", 1.0f);
    fill.setColor("_EmptyColor", Color(0.1f, 0.1f, 0.1f, 0.8f));
    out.push_back(fill);

    Material sprite;
    sprite.name = "Sprite";
    sprite.shader = ShaderKind::Sprite;
    sprite.transparent = true;
    // Blended surfaces write no depth, so what is drawn after them and lies behind is still
    // visible.
    sprite.depthWrite = false;
    out.push_back(sprite);

    Material transparent;
    transparent.name = "Transparent";
    transparent.transparent = true;
    transparent.depthWrite = false;
    transparent.color = Color(1, 1, 1, 0.5f);
    out.push_back(transparent);
    return out;
}

} // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> backend, std::string fontFolder, Log* log)
    : backend_(std::move(backend)), art_(std::make_unique<ArtLibrary>(log)), log_(log) {
    for (Material& m : builtInMaterials())
        addMaterial(std::move(m));
    std::string error;
    regular_ = Font::load(fontFolder + "/DejaVuSans.ttf", &error);
    if (!regular_) fontError_ = error;
    bold_ = Font::load(fontFolder + "/DejaVuSans-Bold.ttf", &error);
    if (!bold_ && fontError_.empty()) fontError_ = error;
    if (auto w = builtInImage("White")) atlas_.add(*w);
    // image() hands out this transparent pixel while art waits and relies on it being in the
    // atlas, so it is added before any lookup can happen.
    ImageData clear;
    clear.name = kPendingImage;
    clear.width = clear.height = 1;
    clear.rgba.assign(4, 0);
    atlas_.add(clear);
}

// The check comes before the work, so one piece may overrun the budget, and a render with a
// positive budget can start at least one. With 0.004 s and pieces of 0.003 s, two are made (at 0
// and 0.003 spent) and the third waits at 0.006. Refusing also sets artPending_.
bool Renderer::timeForArt() {
    if (artBudget_ <= 0 || !artClock_ || artSpent_ < artBudget_) return true;
    artPending_ = true;
    return false;
}

double Renderer::artClockNow() const {
    return artBudget_ > 0 && artClock_ ? artClock_->now() : 0;
}

void Renderer::countArtTime(double startedAt) {
    if (artBudget_ > 0 && artClock_) artSpent_ += artClock_->now() - startedAt;
}

Renderer::~Renderer() = default;

RenderStats Renderer::render(const SceneFrame& frame) {
    artSpent_ = 0;
    artPending_ = false;
    // Planning gets this object as its resource source, and lookups through it can upload meshes
    // and add to the atlas, so it has to finish before the backend executes the plan.
    planFrame(frame, *this, plan_);
    backend_->execute(plan_, atlas_);
    stats_ = {plan_.drawCalls, plan_.triangles};
    return stats_;
}

// An unknown name creates a material with default settings rather than failing; findMaterial is
// the lookup that leaves the list unchanged.
Material& Renderer::material(std::string_view name) {
    for (auto& m : materials_)
        if (m->name == name) return *m;
    Material fresh;
    fresh.name = std::string(name);
    return addMaterial(std::move(fresh));
}

const Material* Renderer::findMaterial(std::string_view name) const {
    for (const auto& m : materials_)
        if (m->name == name) return m.get();
    return nullptr;
}

// Replacing assigns into the existing object, and new ones live behind their own unique_ptr, so
// references handed out earlier survive both a replacement and growth of the vector.
Material& Renderer::addMaterial(Material material) {
    for (auto& m : materials_)
        if (m->name == material.name) {
            *m = std::move(material);
            return *m;
        }
    materials_.push_back(std::make_unique<Material>(std::move(material)));
    return *materials_.back();
}

void Renderer::addMesh(MeshData data) {
    const auto it = meshIds_.find(data.name);
    MeshId id;
    if (it != meshIds_.end()) {
        id = it->second;
    } else {
        // Ids are indices: meshTriangles_ and meshBounds_ must grow together, or an id would reach
        // the wrong entry.
        id = MeshId(meshTriangles_.size());
        meshTriangles_.push_back(0);
        meshBounds_.emplace_back();
        meshIds_.emplace(data.name, id);
    }
    missingMeshes_.erase(data.name);
    meshTriangles_[id] = data.triangleCount();
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const MeshVertex& v : data.vertices) {
        lo = Vec3::min(lo, v.position);
        hi = Vec3::max(hi, v.position);
    }
    // The bounding sphere is centred on the bounding box, not on the average vertex: vertices at x
    // = 0, 0 and 2 give centre 1 and radius 1. A mesh without vertices gets radius 0.
    const Vec3 centre = data.vertices.empty() ? Vec3{} : (lo + hi) * 0.5f;
    float radius = 0;
    for (const MeshVertex& v : data.vertices)
        radius = std::max(radius, (v.position - centre).length());
    meshBounds_[id] = {centre, radius};
    backend_->uploadMesh(id, data);
}

void Renderer::addImage(const ImageData& image) {
    missingImages_.erase(image.name);
    atlas_.add(image);
}

// Asks the registered meshes, then the remembered misses, then the art library or the built-ins. A
// miss is remembered, so its search and warning happen once unless addMesh registers that name.
std::optional<MeshId> Renderer::mesh(std::string_view name) {
    const std::string key(name);
    if (auto it = meshIds_.find(key); it != meshIds_.end()) return it->second;
    if (missingMeshes_.count(key)) return std::nullopt;
    std::optional<MeshData> data;
    if (art_->hasMesh(name)) {
        // Returns before a miss is recorded, so the next call tries again.
        if (!timeForArt()) return std::nullopt;
        const double started = artClockNow();
        data = art_->mesh(name);
        countArtTime(started);
    } else
        data = builtInMesh(name);
    if (!data) {
        missingMeshes_.emplace(key, true);
        if (log_)
            log_->warning("Renderer: no mesh named '" + key +
                          "' (not in the art library nor built in); it is not drawn");
        return std::nullopt;
    }
    // The data may carry another name; registering it under the requested key is what lets at()
    // below find it.
    data->name = key;
    addMesh(std::move(*data));
    return meshIds_.at(key);
}

std::size_t Renderer::meshTriangles(MeshId id) const {
    return id < meshTriangles_.size() ? meshTriangles_[id] : 0;
}

std::optional<std::pair<Vec3, float>> Renderer::meshBounds(MeshId id) const {
    if (id >= meshBounds_.size()) return std::nullopt;
    return meshBounds_[id];
}

std::optional<TextureAtlas::Entry> Renderer::image(std::string_view name) {
    if (const TextureAtlas::Entry* e = atlas_.find(name)) return *e;
    const std::string key(name);
    if (missingImages_.count(key)) return std::nullopt;
    std::optional<ImageData> data;
    if (art_->hasSprite(name)) {
        // The placeholder is returned but not stored under this name, so a later call still gets
        // to make the art.
        if (!timeForArt()) return *atlas_.find(kPendingImage);
        const double started = artClockNow();
        data = art_->sprite(name);
        countArtTime(started);
    } else
        data = builtInImage(name);
    if (!data) {
        missingImages_.emplace(key, true);
        if (log_)
            log_->warning("Renderer: no image named '" + key +
                          "' (not in the art library nor built in); it shows white");
        return std::nullopt;
    }
    data->name = key;
    return atlas_.add(*data);
}

Vec2 Renderer::imageSize(std::string_view name) {
    const auto e = image(name);
    return e ? Vec2{float(e->width), float(e->height)} : Vec2{};
}

// Bold falls back to the regular font, but regular text has no fallback: without that file it gets
// nullptr even when bold loaded.
const Font* Renderer::font(bool bold) {
    if (bold && bold_) return &*bold_;
    return regular_ ? &*regular_ : nullptr;
}

// Makes the same choice as font(), so glyphs and image come from one font when bold falls back.
std::optional<TextureAtlas::Entry> Renderer::fontImage(bool bold) {
    const Font* f = font(bold);
    if (!f) return std::nullopt;
    return atlas_.add(f->image());
}

} // namespace sw
