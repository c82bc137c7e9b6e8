#include "engine/anim/anim.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/world_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

namespace sw {

Engine::Engine(const EngineConfig& config)
    : input_(std::make_unique<Input>()), timeFrames_(config.timeFrames) {
    world_ = std::make_unique<World>(config.world);
    world_->screen().width = config.screenWidth;
    world_->screen().height = config.screenHeight;
    input_->setTouchSupported(config.touchScreen);
    world_->services().provide<Input>(*input_);
    ui_ = std::make_unique<UiSystem>(*world_, *input_);
    world_->services().provide<UiSystem>(*ui_);
    PhysicsSettings physics;
    if (!config.world.frameShortcuts) {
        // The solver and the grid as they were: the plain solver with the iterations it needed
        // without warm starting, 12-unit cells checked one member at a time.
        physics.fastSolver = false;
        physics.fastPairs = false;
        physics.fastSteps = false;
        physics.cellSize = 12;
        physics.velocityIterations = 8;
        physics.positionIterations = 3;
    }
    physics_ = std::make_unique<PhysicsSystem>(*world_, physics); // provides itself
    animation_ = std::make_unique<AnimationSystem>(*world_, config.registry);
    if (config.world.frameShortcuts)
        animation_->setViewSource([world = world_.get(), camera = Handle<Camera>(),
                                   nextSearch = std::uint64_t(0)]() mutable -> std::optional<Mat4> {
            // Finding the main camera walks the scene: it is kept while it lives and stays on, and
            // without one the search waits a second before it looks again.
            if (!camera || !camera->isActiveAndEnabled()) {
                const std::uint64_t frame = world->time().frameCount();
                if (frame < nextSearch) return std::nullopt;
                camera.reset(Camera::main(*world));
                if (!camera) nextSearch = frame + 60;
            }
            if (!camera) return std::nullopt;
            return camera->projector().viewProjection();
        });
}

Engine::~Engine() {
    // Input and UI are left to the member destructors, which run after this body, so both still
    // exist while the World tears down.
    animation_.reset();
    physics_.reset();
    world_.reset();
}

void Engine::frame(float seconds, const Feed& feed) {
    // A steady clock, not the thread's CPU clock: reading that one is a system call, a tenth of a
    // headless frame.
    const double started = timeFrames_ ? steadySeconds() : 0;
    input_->beginFrame(seconds);
    if (feed) feed(*input_);
    input_->endFeeding();
    ui_->processInput();
    world_->step(seconds);
    // Without a renderer the two counts keep the values of the last drawn frame; detaching does
    // not zero them.
    if (renderer_) {
        const RenderStats stats = renderer_->render();
        drawCalls_ = stats.drawCalls;
        triangles_ = stats.triangles;
    }
    if (timeFrames_) lastFrameSeconds_ = steadySeconds() - started;
}

void Engine::run(long frames, float seconds, const Feed& feed) {
    for (long i = 0; i < frames; ++i)
        frame(seconds, feed);
}

RenderStats Engine::lastRender() const {
    return RenderStats{drawCalls_, triangles_};
}

} // namespace sw
