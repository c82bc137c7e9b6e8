// The Renderer: owns the libraries (art, built-in shapes, atlas, fonts, materials) and a backend,
// and renders SceneFrames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/frame_plan.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"
#include "engine/render/scene_frame.h"
#include "engine/render/texture_atlas.h"

namespace sw {

class ArtLibrary;
class Clock;
class Log;

// The renderer's own shapes, available whatever the art library holds: meshes "Cube", "Quad" (x/y
// plane facing -z, u left to right), "Plane", "SeaTile", "Sphere"; images "White", "Dot".
std::optional<MeshData> builtInMesh(std::string_view name);
std::optional<ImageData> builtInImage(std::string_view name);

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
    // Real time one render may spend making art it has not made before (sprites, meshes); what
    // does not fit waits for a later frame (an image shows nothing, a mesh is not drawn until
    // then), so a scene with much new art appears over a few frames instead of stalling one.
    // 0 (the default) makes everything at once: every frame complete, as headless runs need.
    // `clock` measures the time and must outlive the renderer.
    void setArtBudget(double seconds, const Clock& clock) {
        artBudget_ = seconds;
        artClock_ = &clock;
    }
    // Art was left for a later frame by the last render.
    bool artPending() const { return artPending_; }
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
    double artBudget_ = 0;
    const Clock* artClock_ = nullptr;
    double artSpent_ = 0;
    bool artPending_ = false;
    // Makes art if this render has time left for it; false when it must wait.
    bool timeForArt();
    double artClockNow() const;
    void countArtTime(double startedAt);
};

} // namespace sw
