// The renderer: cameras, materials, meshes, sprites, lines, particles, the day/night looks and the
// UI canvas, drawn through a backend (OpenGL / WebGL2, or a recording one for tests and headless).
//
// Index
//   1. Cameras and projection       CameraView, ViewRect
//   2. Materials                    Material, MaterialProperties, ShaderKind
//   3. Post-processing looks        Look, blendLooks
//   4. What a frame is made of      SceneFrame and its items (meshes, sprites, lines, particles, UI)
//   5. Text and atlases             Font, TextLayout, TextureAtlas
//   6. The frame plan               FramePlan, planFrame (sorting, culling, instancing)
//   7. Backends and the Renderer    RenderBackend, RecordingBackend, Renderer, RenderStats
//   8. Components                   Camera, MeshRenderer, SpriteRenderer, TextRenderer, LineRenderer, Light,
//                                   PostProcessVolume, ParticleRenderer; WorldRenderer
//   9. Designer data                MaterialAsset, registerRenderTypes
//
// The flow of one frame: something (the World glue, a test, a benchmark) fills a SceneFrame with
// plain items; planFrame sorts, culls and batches them into a FramePlan of draw commands; a backend
// executes the plan. Only the GL backend touches the GPU, so everything above it runs headless.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/render/geometry.h"

namespace sw {

// ---------------------------------------------------------------------------------------------
// 1. Cameras and projection
// ---------------------------------------------------------------------------------------------

// A rectangle in normalised viewport units (0..1 of the screen, from the bottom-left).
struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewRect&) const = default;
};

// Everything needed to project with one camera. Screen points are in pixels from the bottom-left
// of the whole screen (or of the target texture); their z is the depth in world units in front of
// the camera (negative behind it).
struct CameraView {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5; // half the view height in world units
    float nearClip = 0.3f;
    float farClip = 1000;
    ViewRect viewport;
    Vec2 screenSize{1080, 1920};

    Vec3 forward() const { return rotation * Vec3::forward(); }
    // Width over height of the viewport in pixels.
    float aspect() const;
    Mat4 view() const;
    Mat4 projection() const;
    Mat4 viewProjection() const { return projection() * view(); }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewportPoint) const;
    Vec3 screenToWorldPoint(Vec3 screenPoint) const;
    Ray viewportPointToRay(Vec2 viewportPoint) const;
    Ray screenPointToRay(Vec2 screenPoint) const;
    // The viewport in whole pixels: x, y, width, height.
    std::array<int, 4> pixelRect() const;
};

// ---------------------------------------------------------------------------------------------
// 2. Materials
// ---------------------------------------------------------------------------------------------

enum class ShaderKind : std::uint8_t {
    Lit,    // vertex colours x colour, sun + ambient light, fog
    Unlit,  // vertex colours x colour, fog
    Sea,    // lit, with waves computed from world position and time in the vertex shader
    Fill,   // unlit bar: "_Fill" of the u coordinate shows "_Color", the rest "_EmptyColor"
    Sprite, // textured, unlit (sprites, lines, particles)
};

// A named set of shader inputs. Numeric and colour properties are looked up by name; a few of them
// ("_Fill", or any listed in instanceSlots) may change per renderer without breaking instancing.
struct Material {
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::white();
    std::string texture;      // image name in the sprite library; empty is plain white
    bool transparent = false; // alpha-blended, drawn after opaque geometry, back to front
    bool depthWrite = true;
    bool fog = true;
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;
    // Up to four float property names whose per-renderer values travel with each instance.
    std::array<std::string, 4> instanceSlots{"_Fill", "", "", ""};

    float getFloat(std::string_view property, float fallback = 0) const;
    Color getColor(std::string_view property, Color fallback = Color::white()) const;
    bool hasFloat(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    void setColor(std::string_view property, Color value);

    // Interpolates every numeric and colour property the two share (and the main colour); the
    // rest (shader, texture, flags) comes from `from`. t is clamped to 0..1.
    static Material blend(const Material& from, const Material& to, float t);
    bool operator==(const Material&) const = default;
};

// Per-renderer overrides of material properties ("a property block"): renderers sharing one
// material show different values. "_Color" tints the instance.
struct MaterialProperties {
    std::vector<std::pair<std::string, float>> floats;
    std::vector<std::pair<std::string, Color>> colors;
    void setFloat(std::string_view property, float value);
    void setColor(std::string_view property, Color value);
    std::optional<float> getFloat(std::string_view property) const;
    std::optional<Color> getColor(std::string_view property) const;
    bool empty() const { return floats.empty() && colors.empty(); }
    void clear() {
        floats.clear();
        colors.clear();
    }
};

// ---------------------------------------------------------------------------------------------
// 3. Post-processing looks
// ---------------------------------------------------------------------------------------------

// A full-screen grade applied after the 3D scene and before the UI.
struct Look {
    Color tint = Color::white(); // multiplies the image
    float exposure = 1;          // brightness factor
    float saturation = 1;        // 0 grey, 1 unchanged
    float contrast = 1;          // around mid grey
    float vignette = 0;          // darkening toward the corners, 0..1
    Color vignetteColor = Color::black();
    constexpr bool operator==(const Look&) const = default;
    static Look lerp(const Look& a, const Look& b, float t);
};

struct WeightedLook {
    Look look;
    float weight = 1; // 0..1
};

// The weighted mean of the looks; when the weights add up to less than 1 the neutral look takes the
// rest. Two looks with weights t and 1 - t give a cross-fade.
Look blendLooks(const std::vector<WeightedLook>& volumes);

// ---------------------------------------------------------------------------------------------
// 4. What a frame is made of
// ---------------------------------------------------------------------------------------------

struct SunLight {
    Vec3 direction{0.3f, -1, 0.5f}; // the way the light travels
    Color color = Color::white();
    float intensity = 1;
    Color ambient{0.45f, 0.5f, 0.6f, 1};
};

struct Fog {
    bool enabled = true;
    Color color{0.62f, 0.8f, 0.92f, 1};
    float start = 60;
    float end = 220;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

struct CameraItem {
    CameraView view;
    Color clearColor{0.35f, 0.6f, 0.8f, 1};
    bool clearColorBuffer = true; // false keeps what earlier cameras drew (depth is cleared)
    int depth = 0;                // lower renders first
    std::uint32_t cullingMask = 0xffffffffu;
    std::string targetTexture; // empty: the screen; else a render texture by that name
    Vec2 targetSize{256, 256}; // pixels of the target texture
};

struct MeshItem {
    std::string mesh;                   // name in the mesh library
    const Material* material = nullptr; // must outlive the frame
    Mat4 model;
    Color tint = Color::white();
    const MaterialProperties* properties = nullptr; // optional per-renderer overrides
    int layer = 0;
};

struct SpriteItem {
    std::string image; // name in the sprite library
    Vec3 position;
    Quat rotation;   // used when not billboarded
    Vec2 size{1, 1}; // world units
    Color color = Color::white();
    bool billboard = true; // faces the camera
    int layer = 0;
    int sortingOrder = 0;
};

// Text drawn in the 3D scene, centred on its position.
struct WorldTextItem {
    std::string text; // UTF-8
    Vec3 position;
    Quat rotation;  // used when not billboarded; the text reads along +x with +y up
    float size = 1; // world height of one line
    Color color = Color::white();
    bool bold = false;
    TextAlign align = TextAlign::Center;
    bool billboard = true;
    int layer = 0;
};

struct LineItem {
    std::vector<Vec3> points; // world space
    float width = 0.2f;
    Color color = Color::white();
    int layer = 0;
};

struct ParticleItem {
    Vec3 position;
    float size = 0.5f;
    Color color = Color::white();
};

struct ParticleBatchItem {
    std::vector<ParticleItem> particles;
    std::string image; // empty: a soft round dot
    bool additive = false;
    int layer = 0;
};

// An axis-aligned rectangle in screen pixels from the bottom-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

enum class UiFillMode : std::uint8_t { Simple, Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.

// An image on the canvas. corners are screen pixels: bottom-left, bottom-right, top-right,
// top-left (any rotation or scale is already applied).
struct UiImageItem {
    std::array<Vec2, 4> corners;
    std::string image; // sprite name; empty is plain white; "rt:NAME" shows a render texture
    Color color = Color::white();
    UiFillMode fill = UiFillMode::Simple;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    // When set, this triangle fan (v0, vi, vi+1) over the unit square of the image replaces the
    // fill above (the UI module computes it for every fill method); an empty fan draws nothing.
    bool useFan = false;
    std::vector<Vec2> fan;
    // Only the part inside this screen rectangle shows (a scrolling list's viewport).
    std::optional<PixelRect> clip;
};

struct UiTextItem {
    std::array<Vec2, 4> corners; // the layout rectangle
    std::string text;            // UTF-8
    float fontSize = 32;         // pixels
    bool bold = false;
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
    TextVAlign verticalAlign = TextVAlign::Top;
    bool wrap = true;
    std::optional<PixelRect> clip;
};

// The canvas in painting order (later on top).
struct UiDrawList {
    struct Entry {
        bool isText = false;
        UiImageItem image;
        UiTextItem text;
    };
    std::vector<Entry> entries;
    void add(UiImageItem item) { entries.push_back({false, std::move(item), {}}); }
    void add(UiTextItem item) { entries.push_back({true, {}, std::move(item)}); }
    void clear() { entries.clear(); }
};

// Everything to draw this frame, as plain data. Pointers must stay valid until rendering returns.
struct SceneFrame {
    Vec2 screenSize{1080, 1920};
    float time = 0; // seconds, drives the sea waves
    SunLight sun;
    Fog fog;
    Look look;
    std::vector<CameraItem> cameras;
    std::vector<MeshItem> meshes;
    std::vector<SpriteItem> sprites;
    std::vector<LineItem> lines;
    std::vector<ParticleBatchItem> particles;
    std::vector<WorldTextItem> texts;
    UiDrawList ui;
    void clearItems();
};

// ---------------------------------------------------------------------------------------------
// 5. Text and atlases
// ---------------------------------------------------------------------------------------------

// Packs images into pages of one size with a shelf packer; each keeps a 4-pixel border copied from
// its edges so filtering (and the first mipmap levels) never bleeds between neighbours.
class TextureAtlas {
public:
    struct Entry {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0; // pixels, rows from the top
        Vec2 uvMin, uvMax;                       // texture coordinates (v down)
    };
    explicit TextureAtlas(int pageSize = 2048);
    // Adds (or returns the existing) entry. Images larger than a page are refused (nullopt).
    std::optional<Entry> add(const ImageData& image);
    const Entry* find(std::string_view name) const;
    int pageSize() const { return pageSize_; }
    int pageCount() const { return int(pages_.size()); }
    const std::vector<std::uint8_t>& pagePixels(int page) const { return pages_[std::size_t(page)].rgba; }
    // Incremented on every change of a page, so a backend knows when to upload it again.
    std::uint64_t pageVersion(int page) const { return pages_[std::size_t(page)].version; }

private:
    struct Page {
        std::vector<std::uint8_t> rgba;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        std::uint64_t version = 0;
    };
    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<std::string, Entry> entries_;
};

struct GlyphQuad {
    Vec2 min, max;     // layout pixels, y up, origin at the layout rectangle's top-left
    Vec2 uvMin, uvMax; // in the font's own bitmap (0..1, v down)
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    float width = 0;  // widest line, pixels
    float height = 0; // lines x line height
    int lineCount = 0;
};

// A font baked once at a fixed pixel height (Latin-1 range) into a coverage bitmap; laid out at any
// size by scaling.
class Font {
public:
    // Reads a TrueType file; nullopt (with a reason) when missing or unreadable.
    static std::optional<Font> load(const std::string& path, std::string* error = nullptr);
    static std::optional<Font> fromBytes(std::vector<std::uint8_t> ttf, std::string name,
                                         std::string* error = nullptr);
    const std::string& name() const { return name_; }
    float bakedPixelHeight() const { return bakeHeight_; }
    // Distance between baselines and the ascent, at fontSize pixels.
    float lineHeight(float fontSize) const;
    float ascent(float fontSize) const;
    // Advance width of a single line of text (no wrapping), pixels.
    float measure(std::string_view utf8, float fontSize) const;
    // Lays text into a box of the given width (0 or wrap false: no wrapping). Glyphs are positioned
    // for the alignment inside [0, boxWidth] x [-boxHeight, 0] (y up from the top edge).
    TextLayout layout(std::string_view utf8, float fontSize, float boxWidth, float boxHeight, TextAlign align,
                      TextVAlign verticalAlign, bool wrap) const;
    // The baked bitmap as an RGBA image (white, alpha = coverage), named after the font.
    const ImageData& image() const { return image_; }

private:
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // bitmap pixels
        float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0, advance = 0;
    };
    const Glyph* glyph(std::uint32_t codepoint) const;
    std::string name_;
    float bakeHeight_ = 64;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0; // at the baked height
    std::vector<Glyph> glyphs_;                    // codepoints 32..255
    ImageData image_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

// ---------------------------------------------------------------------------------------------
// 6. The frame plan
// ---------------------------------------------------------------------------------------------

using MeshId = std::uint32_t;

// Per-instance data: the model matrix, a tint and up to four material slot values.
struct InstanceData {
    Mat4 model;
    Color tint = Color::white();
    Vec4 params;
};

// Vertices of dynamic geometry (sprites, lines, particles, UI), already in world or screen space.
struct DynamicVertex {
    Vec3 position;
    Color color = Color::white();
    Vec2 uv;
};

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };

enum class DynamicTexture : std::uint8_t {
    Atlas,         // page `atlasPage` of the sprite/UI atlas
    RenderTexture, // the render texture named by `textureName`
};

struct PassCommand {
    CameraView view;
    Color clearColor;
    bool clearColorBuffer = true;
    std::string targetTexture; // empty: the scene image that becomes the screen
    Vec2 targetSize;
};

struct InstancedCommand {
    MeshId mesh = 0;
    const Material* material = nullptr;
    std::uint32_t firstInstance = 0; // into FramePlan::instances
    std::uint32_t instanceCount = 0;
};

struct DynamicCommand {
    std::uint32_t firstVertex = 0; // into FramePlan::vertices; triangles, three per face
    std::uint32_t vertexCount = 0;
    BlendMode blend = BlendMode::Alpha;
    DynamicTexture texture = DynamicTexture::Atlas;
    int atlasPage = 0;
    std::string textureName;
    bool screenSpace = false;         // UI: pixels, no depth
    std::optional<PixelRect> scissor; // draw only inside (UI clipping)
};

struct DrawCommand {
    enum class Kind : std::uint8_t { Pass, Instanced, Dynamic, PostProcess, BeginUi };
    Kind kind = Kind::Pass;
    PassCommand pass;
    InstancedCommand instanced;
    DynamicCommand dynamic;
};

// Resolves names to library ids while planning. The Renderer provides it; tests provide their own.
class PlanResources {
public:
    virtual ~PlanResources() = default;
    // nullopt when the library has no mesh of that name (the item is skipped).
    virtual std::optional<MeshId> mesh(std::string_view name) = 0;
    virtual std::size_t meshTriangles(MeshId id) const = 0;
    // A sphere around the mesh in its own space, for culling; nullopt never culls it.
    virtual std::optional<std::pair<Vec3, float>> meshBounds(MeshId) const { return std::nullopt; }
    // An atlas entry for an image; nullopt when unknown (drawn plain white).
    virtual std::optional<TextureAtlas::Entry> image(std::string_view name) = 0;
    virtual const Font* font(bool bold) = 0;
    // Where the font's bitmap sits in the atlas.
    virtual std::optional<TextureAtlas::Entry> fontImage(bool bold) = 0;
};

struct FramePlan {
    std::vector<DrawCommand> commands;
    std::vector<InstanceData> instances;
    std::vector<DynamicVertex> vertices;
    SunLight sun;
    Fog fog;
    Look look;
    float time = 0;
    Vec2 screenSize;
    std::size_t drawCalls = 0; // commands that issue a draw
    std::size_t triangles = 0;
    void clear();
};

// Builds the commands of one frame: camera passes in depth order (texture targets first), meshes
// outside a camera's view left out, opaque meshes grouped into one instanced draw per mesh and
// material, transparent meshes back to front,
// then sprites, particles and lines merged per texture, the post-process pass and the UI canvas.
void planFrame(const SceneFrame& frame, PlanResources& resources, FramePlan& plan);

// Geometry helpers used by the planner (public so that they can be checked on their own).
// Appends two triangles (or the fill's triangle fan) for one UI image; uv from the atlas entry.
void appendUiImage(const UiImageItem& item, Vec2 uvMin, Vec2 uvMax, std::vector<DynamicVertex>& out);
// Appends the glyph quads of a text item, mapped through its corners.
void appendUiText(const UiTextItem& item, const Font& font, Vec2 fontUvMin, Vec2 fontUvMax,
                  std::vector<DynamicVertex>& out);
// The glyphs of a world-space text as triangles; `rotation` orients the text (x along the line).
void appendWorldText(const WorldTextItem& item, Quat rotation, const Font& font, Vec2 fontUvMin,
                     Vec2 fontUvMax, std::vector<DynamicVertex>& out);
// A camera-facing strip along the points (two triangles per segment).
void appendLine(const LineItem& line, Vec3 cameraPosition, std::vector<DynamicVertex>& out);
void appendBillboard(Vec3 center, Vec2 size, Quat rotation, Color color, Vec2 uvMin, Vec2 uvMax,
                     std::vector<DynamicVertex>& out);

// ---------------------------------------------------------------------------------------------
// 7. Backends and the Renderer
// ---------------------------------------------------------------------------------------------

struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
};

// The GPU side. Meshes are uploaded once by id; a plan is executed per frame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void uploadMesh(MeshId id, const MeshData& mesh) = 0;
    virtual void execute(const FramePlan& plan, const TextureAtlas& atlas) = 0;
    // The last frame's screen, rows from the top (empty when the backend has no pixels).
    virtual ImageData readScreen() { return {}; }
    // What draws (for logs), e.g. the GL version and renderer strings.
    virtual std::string description() const { return "no GPU"; }
    // Waits until the GPU has finished the submitted work (benchmarks).
    virtual void finish() {}
    // Benchmark support: a replay of the plan's draws with the fewest GL calls possible (its data
    // uploaded each run, uniforms set from pre-fetched locations, no planning, no state tracking):
    // the floor the renderer's own cost is measured against. nullptr when the backend has no GPU.
    virtual std::function<void()> bareReplay(const FramePlan& /*plan*/) { return {}; }
};

// Keeps what it was asked to do, for tests and headless runs.
class RecordingBackend final : public RenderBackend {
public:
    void uploadMesh(MeshId id, const MeshData& mesh) override;
    void execute(const FramePlan& plan, const TextureAtlas& atlas) override;
    std::vector<MeshId> uploadedMeshes;
    std::vector<DrawCommand> lastCommands;
    std::size_t framesExecuted = 0;
};

// The OpenGL 3.3 core / WebGL2 backend. Needs a current context; nullptr (with a reason) when the
// context cannot run the shaders.
std::unique_ptr<RenderBackend> makeGlBackend(std::string* error = nullptr);

// The renderer's own shapes, available whatever the art library holds: meshes "Cube", "Quad" (x/y
// plane facing -z, u left to right), "Plane", "SeaTile", "Sphere"; images "White", "Dot".
std::optional<MeshData> builtInMesh(std::string_view name);
std::optional<ImageData> builtInImage(std::string_view name);

class ArtLibrary;

// Owns the libraries (the procedural art, built-in shapes, the atlas, fonts, materials) and a
// backend; renders SceneFrames. Meshes and images are found by name: registered ones first, then
// the art library, then the built-ins; unknown names draw nothing (meshes) or white (images).
class Renderer final : public PlanResources {
public:
    // fontFolder holds DejaVuSans.ttf and DejaVuSans-Bold.ttf; missing fonts draw no text.
    // Unknown mesh and image names are reported to `log` (once each) when given.
    Renderer(std::unique_ptr<RenderBackend> backend, std::string fontFolder, Log* log = nullptr);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderStats render(const SceneFrame& frame);
    const RenderStats& lastStats() const { return stats_; }
    const FramePlan& lastPlan() const { return plan_; }
    RenderBackend& backend() { return *backend_; }
    ImageData readScreen() { return backend_->readScreen(); }

    // Named materials shared by renderers; built-ins: "Lit", "Unlit", "Sea", "Fill", "Sprite",
    // "Transparent". Pointers stay valid for the renderer's life.
    Material& material(std::string_view name);
    const Material* findMaterial(std::string_view name) const;
    Material& addMaterial(Material material);

    // Registers a mesh or image under its name (replacing a library one).
    void addMesh(MeshData mesh);
    void addImage(const ImageData& image);
    const std::string& fontError() const { return fontError_; }
    ArtLibrary& art() { return *art_; }
    // Pixel size of an image (0 x 0 when unknown).
    Vec2 imageSize(std::string_view name);

    // PlanResources
    std::optional<MeshId> mesh(std::string_view name) override;
    std::size_t meshTriangles(MeshId id) const override;
    std::optional<std::pair<Vec3, float>> meshBounds(MeshId id) const override;
    std::optional<TextureAtlas::Entry> image(std::string_view name) override;
    const Font* font(bool bold) override;
    std::optional<TextureAtlas::Entry> fontImage(bool bold) override;

private:
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<ArtLibrary> art_;
    Log* log_;
    std::unordered_map<std::string, MeshId> meshIds_;
    std::unordered_map<std::string, bool> missingMeshes_;
    std::vector<std::size_t> meshTriangles_;
    std::vector<std::pair<Vec3, float>> meshBounds_;
    TextureAtlas atlas_;
    std::unordered_map<std::string, bool> missingImages_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::optional<Font> regular_, bold_;
    std::string fontError_;
    FramePlan plan_;
    RenderStats stats_;
};

// ---------------------------------------------------------------------------------------------
// 8. Components
// ---------------------------------------------------------------------------------------------

// What a component adds to the frame being collected from the World.
struct FrameBuilder {
    World& world;
    Renderer* renderer; // nullptr when nothing renders (materials then resolve to nothing)
    SceneFrame& frame;
    std::vector<WeightedLook> looks;
    bool sunSet = false;
};

// Base of the components that draw or set up drawing; the WorldRenderer visits each one that is
// active and enabled.
class RenderComponent : public Component {
public:
    virtual void contribute(FrameBuilder& out) const = 0;
};

// A camera. Screen points are pixels from the bottom-left of the World's screen (or of the target
// texture); they work headless too.
class Camera : public RenderComponent {
public:
    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0.35f, 0.6f, 0.8f, 1};
    bool clearColorBuffer = true; // false: draw over what lower-depth cameras drew
    int depth = 0;
    Vec4 viewportRect{0, 0, 1, 1}; // x, y, width, height in 0..1 of the screen
    int cullingMask = -1;          // bit per layer
    std::string targetTexture;     // empty: the screen; else a render texture ("rt:NAME" in UI)
    Vec2 targetSize{256, 256};

    // The camera tagged "MainCamera" (else the first enabled screen camera); nullptr when none.
    static Camera* main(const World& world);

    CameraView view() const;
    Vec2 pixelSize() const;
    Vec3 worldToScreenPoint(Vec3 world) const { return view().worldToScreenPoint(world); }
    Vec3 worldToViewportPoint(Vec3 world) const { return view().worldToViewportPoint(world); }
    Vec3 screenToWorldPoint(Vec3 screen) const { return view().screenToWorldPoint(screen); }
    Vec3 viewportToWorldPoint(Vec3 viewport) const { return view().viewportToWorldPoint(viewport); }
    Ray screenPointToRay(Vec2 screen) const { return view().screenPointToRay(screen); }
    Ray viewportPointToRay(Vec2 viewport) const { return view().viewportPointToRay(viewport); }

    void contribute(FrameBuilder& out) const override;
};

// Draws a library mesh with a material. Renderers with the same mesh and shared material are drawn
// in one instanced call, whatever their colour and property block.
class MeshRenderer : public RenderComponent {
public:
    std::string mesh = "Cube";
    std::string material = "Lit"; // a Renderer material by name
    Color color = Color::white(); // tints this renderer only

    // The per-renderer property block: read it, change it, write it back.
    const MaterialProperties& propertyBlock() const { return properties_; }
    void setPropertyBlock(MaterialProperties block) { properties_ = std::move(block); }
    // This renderer's own material (a copy of the shared one on first use); changes affect only it.
    Material& materialInstance();
    void setMaterialInstance(Material own) { instance_ = std::move(own); }
    bool hasMaterialInstance() const { return instance_.has_value(); }
    // The material drawn this frame: the own instance, else the shared one (nullptr if unknown).
    const Material* currentMaterial() const;

    void contribute(FrameBuilder& out) const override;

private:
    const Material* sharedMaterial(Renderer* renderer) const;
    MaterialProperties properties_;
    std::optional<Material> instance_;
    // The shared material last found for `material` (renderer materials and assets live as long
    // as the World).
    mutable const Material* cached_ = nullptr;
    mutable std::string cachedName_;
};

// A sprite in the world: a quad of `size` world units (times the object's scale) showing an image.
class SpriteRenderer : public RenderComponent {
public:
    std::string sprite = "White";
    Color color = Color::white();
    Vec2 size{1, 1};
    bool billboard = false; // true: always faces the camera
    int sortingOrder = 0;

    void contribute(FrameBuilder& out) const override;
};

// Text in the 3D scene (a label floating over a boat), centred on the object.
class TextRenderer : public RenderComponent {
public:
    std::string text;
    Color color = Color::white();
    float size = 1; // world height of one line (times the object's y scale)
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool billboard = true; // false: in the object's x/y plane, read from its -z side

    void contribute(FrameBuilder& out) const override;
};

// A polyline of constant width that faces the camera.
class LineRenderer : public RenderComponent {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true; // false: positions are in this object's local space
    float width = 0.2f;
    Color color = Color::white(); // the line material's colour

    int positionCount() const { return int(positions.size()); }
    void setPositionCount(int count) { positions.resize(std::size_t(count < 0 ? 0 : count)); }
    void setPosition(int index, Vec3 p);
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }

    void contribute(FrameBuilder& out) const override;
};

// The sun (a directional light along the object's forward), the ambient light and the fog.
class Light : public RenderComponent {
public:
    Color color = Color::white();
    float intensity = 1;
    Color ambient{0.45f, 0.5f, 0.6f, 1};
    bool fog = true;
    Color fogColor{0.62f, 0.8f, 0.92f, 1};
    float fogStart = 60;
    float fogEnd = 220;

    void contribute(FrameBuilder& out) const override;
};

// A screen-wide look with a weight; the weights of all volumes blend (see blendLooks).
class PostProcessVolume : public RenderComponent {
public:
    float weight = 1;
    Color tint = Color::white();
    float exposure = 1;
    float saturation = 1;
    float contrast = 1;
    float vignette = 0;
    Color vignetteColor = Color::black();

    Look look() const;
    void contribute(FrameBuilder& out) const override;
};

// Draws the live particles of the ParticleEmitter on the same object with this image and blend
// (an emitter alone draws soft dots); without an emitter it draws `particles` (world space), which
// code may fill every frame. Emitters inside a screen canvas draw with the UI, in pixels.
class ParticleRenderer : public RenderComponent {
public:
    std::string image; // empty: a soft dot
    bool additive = false;
    std::vector<ParticleItem> particles;

    void contribute(FrameBuilder& out) const override;
};

// Collects the World's render components into a SceneFrame every frame and renders it.
class WorldRenderer {
public:
    // Provides `renderer` to the World's services for as long as this lives.
    WorldRenderer(World& world, Renderer& renderer);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Adds canvas items after the World's own (called every frame, in order of adding).
    void addUiSource(std::function<void(UiDrawList&)> source) { uiSources_.push_back(std::move(source)); }
    // Collects and draws one frame at the World's screen size and time.
    RenderStats render();
    const SceneFrame& lastFrame() const { return frame_; }

private:
    World& world_;
    Renderer& renderer_;
    SceneFrame frame_;
    std::vector<std::function<void(UiDrawList&)>> uiSources_;
};

// Fills `frame` from the World's active render components, particle emitters and, when the World
// has a UiSystem service, its canvases (without drawing).
void collectScene(World& world, Renderer* renderer, SceneFrame& frame);

// ---------------------------------------------------------------------------------------------
// 9. Designer data
// ---------------------------------------------------------------------------------------------

class Registry;
template <class T>
class TypeBuilder;

struct MaterialFloat {
    std::string name;
    float value = 0;
    static void describe(TypeBuilder<MaterialFloat>& t);
};

struct MaterialColor {
    std::string name;
    Color value = Color::white();
    static void describe(TypeBuilder<MaterialColor>& t);
};

// A material defined in assets/data/NAME.json ({"type": "Material", "fields": {...}}). Mesh
// renderers name it like a built-in material; components that blend materials hold it by asset.
class MaterialAsset : public DataAsset {
public:
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::white();
    std::string texture;
    bool transparent = false;
    bool fog = true;
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;

    // The material these fields describe (rebuilt when the asset is read).
    const Material& material() const { return material_; }
    void rebuild();
    void onEnable() override { rebuild(); }

private:
    Material material_;
};

// Registers the render components, the material asset and the shader enumeration.
void registerRenderTypes(Registry& registry);

} // namespace sw
