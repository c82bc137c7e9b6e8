// The glue between a World and a Renderer: collects the render components every frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/scene_frame.h"

namespace sw {

class Renderer;
class World;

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

} // namespace sw
