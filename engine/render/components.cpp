// The render components: what each one adds to the frame.
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace sw {

// ---- Camera -------------------------------------------------------------------------------------

Camera* Camera::main(const World& world) {
    // Tagged cameras win, in the order the world returns them, and count even when they draw to a
    // texture. A tagged object without a Camera, or with an inactive one, is passed over.
    for (GameObject* tagged : world.findAllWithTag("MainCamera"))
        if (Camera* c = tagged->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    // The fallback is stricter than the tag search: a camera drawing to a texture is not taken, so
    // a scene with only such untagged cameras gives null.
    for (Camera* c : world.findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->targetTexture.empty()) return c;
    return nullptr;
}

// With a target texture the screen's size plays no part. Without one the size is read afresh on
// each call, so a resized window shows up in projector() as a changed lens.
Vec2 Camera::pixelSize() const {
    if (!targetTexture.empty()) return targetSize;
    const Screen& s = world().screen();
    return {float(s.width), float(s.height)};
}

CameraView Camera::view() const {
    CameraView v;
    const Transform& t = transform();
    v.position = t.position();
    v.rotation = t.rotation();
    v.fieldOfView = fieldOfView;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.nearClip = nearClip;
    v.farClip = farClip;
    // The rectangle is stored as four plain components: z holds the width and w the height.
    v.viewport = {viewportRect.x, viewportRect.y, viewportRect.z, viewportRect.w};
    v.screenSize = pixelSize();
    return v;
}

namespace {

// Differs from == in two cases: 0.0f and -0.0f count as different, and a NaN matches a NaN with
// the same bits, so an unchanged NaN field does not force a rebuild on every call.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Returns a reference to the camera's own cached projector, so a later call that finds a change
// also alters what an earlier caller's reference shows.
const ViewProjector& Camera::projector() const {
    // The cached projector carries the view it was built from, which serves as the key.
    // projectorCount_ is 0 until the first build, so the initial projector is not taken for a
    // valid one even if its numbers match.
    const CameraView& kept = projector_.view();
    const Vec2 size = pixelSize();
    // Compared bit for bit: a zero's sign or a NaN must not pass for the same view.
    const bool sameLens =
        projectorCount_ != 0 && sameBits(kept.fieldOfView, fieldOfView) &&
        kept.orthographic == orthographic && sameBits(kept.orthographicSize, orthographicSize) &&
        sameBits(kept.nearClip, nearClip) && sameBits(kept.farClip, farClip) &&
        sameBits(kept.viewport.x, viewportRect.x) && sameBits(kept.viewport.y, viewportRect.y) &&
        sameBits(kept.viewport.width, viewportRect.z) && sameBits(kept.viewport.height, viewportRect.w) &&
        sameBits(kept.screenSize.x, size.x) && sameBits(kept.screenSize.y, size.y);
    // Position and rotation are not compared; the transform's version stands in for them. Same
    // lens and same version reuse everything, same lens with a new version reuses the lens part,
    // and a changed lens rebuilds it all.
    if (sameLens && transform().version() == projectorVersion_) return projector_;
    // A camera that only moved keeps its lens: its extents and projection are not worked out again.
    projector_ = sameLens ? ViewProjector(view(), projector_) : ViewProjector(view());
    projectorVersion_ = transform().version();
    ++projectorCount_;
    return projector_;
}

// Copies the settings by value, so later changes to the camera do not reach this frame. The
// planner replaces the view's screenSize with the size of the pass.
void Camera::contribute(FrameBuilder& out) const {
    CameraItem item;
    item.view = view();
    item.clearColor = clearColor;
    item.clearColorBuffer = clearColorBuffer;
    item.depth = depth;
    // The bits are kept and only read as unsigned: a mask of -1 becomes 0xFFFFFFFF, which shows
    // layers 0 to 31.
    item.cullingMask = std::uint32_t(cullingMask);
    item.targetTexture = targetTexture;
    item.targetSize = targetSize;
    out.frame.cameras.push_back(std::move(item));
}

// ---- MeshRenderer -------------------------------------------------------------------------------

const Material* MeshRenderer::sharedMaterial(Renderer* renderer) const {
    // A found material is reused while the name stays the same. A failed one is looked up again
    // whenever a renderer is given, so a material the renderer learns of later is still picked up.
    if (cachedName_ == material && (cached_ || !renderer)) return cached_;
    // Without a renderer nothing is looked up (and nothing reported) yet.
    if (!renderer) return nullptr;
    const Material* found = renderer->findMaterial(material);
    // The names differ only on the first try for a name, so the asset lookup runs once while the
    // renderer lookup above may repeat. The renderer's material wins over an asset of the same
    // name.
    if (!found && cachedName_ != material)
        if (const auto* asset = dynamic_cast<const MaterialAsset*>(world().assetByName(material)))
            found = &asset->material();
    // An unknown name is reported once by the asset lookup and then stays unresolved.
    cached_ = found;
    // Set even when nothing was found, and only after the test above has read the old name; set
    // earlier, it would skip the asset lookup.
    cachedName_ = material;
    return found;
}

// The first call gives this renderer its own copy, and from then on currentMaterial() and
// contribute() use that copy. Later changes to the material name or to the shared material no
// longer show here.
Material& MeshRenderer::materialInstance() {
    if (!instance_) {
        const Material* shared = sharedMaterial(world().services().get<Renderer>());
        // An unresolved name yields a default material, so the caller gets something to edit in
        // either case.
        instance_ = shared ? *shared : Material{};
        // Copies made under one material name get the same new name, which lets the planner merge
        // them into one draw while their values are equal.
        instance_->name = material + " (instance)";
    }
    return *instance_;
}

// Looks without creating a copy, unlike materialInstance(); null when the name does not resolve.
const Material* MeshRenderer::currentMaterial() const {
    if (instance_) return &*instance_;
    return sharedMaterial(world().services().get<Renderer>());
}

void MeshRenderer::contribute(FrameBuilder& out) const {
    const Material* m = instance_ ? &*instance_ : sharedMaterial(out.renderer);
    if (!m) return;
    MeshItem item;
    item.mesh = mesh;
    // The item borrows this pointer and the one to properties_ below, so the component and its
    // material must stay alive and unmoved until the frame has been used.
    item.material = m;
    item.model = transform().localToWorld();
    item.tint = color;
    item.properties = properties_.empty() ? nullptr : &properties_;
    item.layer = gameObject().layer();
    out.frame.meshes.push_back(std::move(item));
}

// ---- SpriteRenderer -----------------------------------------------------------------------------

void SpriteRenderer::contribute(FrameBuilder& out) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    SpriteItem item;
    item.image = sprite;
    item.position = t.position();
    item.rotation = t.rotation();
    // Only the x and y scale count: size (2, 1) under scale (3, 4, 5) gives (6, 4).
    item.size = {size.x * scale.x, size.y * scale.y};
    item.color = color;
    item.billboard = billboard;
    item.layer = gameObject().layer();
    item.sortingOrder = sortingOrder;
    out.frame.sprites.push_back(std::move(item));
}

// ---- TextRenderer -------------------------------------------------------------------------------

void TextRenderer::contribute(FrameBuilder& out) const {
    if (text.empty()) return;
    const Transform& t = transform();
    WorldTextItem item;
    item.text = text;
    item.position = t.position();
    item.rotation = t.rotation();
    // Text has a single size, so the vertical scale alone decides: size 2 under scale (3, 4, 1)
    // gives 8.
    item.size = size * t.lossyScale().y;
    item.color = color;
    item.bold = bold;
    item.align = alignment;
    item.billboard = billboard;
    item.layer = gameObject().layer();
    out.frame.texts.push_back(std::move(item));
}

// ---- LineRenderer -------------------------------------------------------------------------------

void LineRenderer::setPosition(int index, Vec3 p) {
    // Replaces an existing point and does not grow the line: with three points, indices 0 to 2
    // work and others are ignored.
    if (index >= 0 && std::size_t(index) < positions.size()) positions[std::size_t(index)] = p;
}

void LineRenderer::contribute(FrameBuilder& out) const {
    if (positions.size() < 2) return;
    LineItem item;
    item.width = width;
    item.color = color;
    item.layer = gameObject().layer();
    if (useWorldSpace) {
        item.points = positions;
    } else {
        // appendLine() expects world positions, so local points are converted here. The width is
        // left as it is, so scaling the object does not thicken the line.
        const Mat4 m = transform().localToWorld();
        item.points.reserve(positions.size());
        for (Vec3 p : positions)
            item.points.push_back(m.transformPoint(p));
    }
    out.frame.lines.push_back(std::move(item));
}

// ---- Light --------------------------------------------------------------------------------------

void Light::contribute(FrameBuilder& out) const {
    if (out.sunSet) return; // the first light found is the sun
    out.sunSet = true;
    out.frame.sun.direction = transform().forward();
    out.frame.sun.color = color;
    out.frame.sun.intensity = intensity;
    out.frame.sun.ambient = ambient;
    // Fog comes from the same light as the sun. If that light has fog off, a later light with fog
    // on does not change it.
    out.frame.fog.enabled = fog;
    out.frame.fog.color = fogColor;
    out.frame.fog.start = fogStart;
    out.frame.fog.end = fogEnd;
}

// ---- PostProcessVolume --------------------------------------------------------------------------

Look PostProcessVolume::look() const {
    Look l;
    l.tint = tint;
    l.exposure = exposure;
    l.saturation = saturation;
    l.contrast = contrast;
    l.vignette = vignette;
    l.vignetteColor = vignetteColor;
    return l;
}

void PostProcessVolume::contribute(FrameBuilder& out) const {
    // Looks are only collected here, with the weight held to 0..1: 1.5 counts as 1 and -0.2 as 0.
    out.looks.push_back({look(), clamp01(weight)});
}

// The names are strings apart from the members, so renaming a member in C++ leaves its registered
// name as it was.
void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("clearColorBuffer", &Camera::clearColorBuffer)
        .field("depth", &Camera::depth)
        .field("viewportRect", &Camera::viewportRect)
        .field("cullingMask", &Camera::cullingMask)
        .field("targetTexture", &Camera::targetTexture)
        .field("targetSize", &Camera::targetSize);
}

// Only the material's name is registered; the cached pointer, the private copy and the property
// overrides are left out.
void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("color", &MeshRenderer::color);
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size)
        .field("billboard", &SpriteRenderer::billboard)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

void TextRenderer::describe(TypeBuilder<TextRenderer>& t) {
    t.field("text", &TextRenderer::text)
        .field("color", &TextRenderer::color)
        .field("size", &TextRenderer::size)
        .field("bold", &TextRenderer::bold)
        .field("alignment", &TextRenderer::alignment)
        .field("billboard", &TextRenderer::billboard);
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color);
}

void Light::describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient)
        .field("fog", &Light::fog)
        .field("fogColor", &Light::fogColor)
        .field("fogStart", &Light::fogStart)
        .field("fogEnd", &Light::fogEnd);
}

void PostProcessVolume::describe(TypeBuilder<PostProcessVolume>& t) {
    t.field("weight", &PostProcessVolume::weight)
        .field("tint", &PostProcessVolume::tint)
        .field("exposure", &PostProcessVolume::exposure)
        .field("saturation", &PostProcessVolume::saturation)
        .field("contrast", &PostProcessVolume::contrast)
        .field("vignette", &PostProcessVolume::vignette)
        .field("vignetteColor", &PostProcessVolume::vignetteColor);
}

} // namespace sw
