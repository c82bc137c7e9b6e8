// What a frame is made of: plain items (cameras, meshes, sprites, texts, lines, particles, the UI
// canvas) that something fills and planFrame turns into draw commands.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/look.h"
#include "engine/render/material.h"
#include "engine/render/text_align.h"

namespace sw {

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

// A flat band lying on the horizontal plane, across its path (wakes, foam, shores). Each point has
// its own width and colour; the image's u runs across the band (0 at the left edge), its v along.
struct RibbonPoint {
    Vec3 position;
    float width = 1;
    Color color = Color::white();
};

struct RibbonItem {
    std::vector<RibbonPoint> points;
    std::string image;   // empty: plain white
    bool closed = false; // the last point joins the first (a ring)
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
    bool glow = false; // added, and as bright under the screen grade as without it (lamps)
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
    // The screen cameras draw at this fraction of the screen's pixels, stretched to fill it (the
    // UI is drawn at full resolution on top).
    float sceneScale = 1;
    float time = 0; // seconds, drives the sea waves
    SunLight sun;
    Fog fog;
    Look look;
    std::vector<CameraItem> cameras;
    std::vector<MeshItem> meshes;
    std::vector<SpriteItem> sprites;
    std::vector<LineItem> lines;
    std::vector<RibbonItem> ribbons;
    std::vector<ParticleBatchItem> particles;
    std::vector<WorldTextItem> texts;
    UiDrawList ui;
    void clearItems();
};

} // namespace sw
