// The frame plan: the draw commands of one frame (sorted, culled, instanced) and the geometry
// helpers the planner uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/scene_frame.h"
#include "engine/render/texture_atlas.h"

namespace sw {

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

// Glow: added like Additive, and kept out of the screen grade where it lands (lamps at night stay
// bright while the night look darkens everything else).
enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive, Glow };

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
    float sceneScale = 1;      // see SceneFrame::sceneScale
    std::size_t drawCalls = 0; // commands that issue a draw
    std::size_t triangles = 0;
    void clear();
};

// Builds the commands of one frame: camera passes in depth order (texture targets first), meshes
// outside a camera's view left out, opaque meshes grouped into one instanced draw per mesh and
// material, transparent meshes back to front,
// then ribbons, sprites, particles and lines merged per texture, the post-process pass and the UI canvas.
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
// A flat band along the points (two triangles per segment); uv from the atlas entry.
void appendRibbon(const RibbonItem& ribbon, Vec2 uvMin, Vec2 uvMax, std::vector<DynamicVertex>& out);
void appendBillboard(Vec3 center, Vec2 size, Quat rotation, Color color, Vec2 uvMin, Vec2 uvMax,
                     std::vector<DynamicVertex>& out);

} // namespace sw
