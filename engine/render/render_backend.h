// The GPU side of rendering: the backend interface, the recording backend for tests and headless
// runs, and the OpenGL one.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame_plan.h"
#include "engine/render/geometry.h"
#include "engine/render/texture_atlas.h"

namespace sw {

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

} // namespace sw
