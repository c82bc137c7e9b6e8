/*
 * Builds one World together with its input, UI, physics and animation systems, then drives it
 * frame by frame. Input is fed and routed to the UI first, then the World steps, and an attached
 * renderer draws the result. The draw counts are copied out of each render, so they can be read
 * later without touching the renderer.
 */
#include "engine/anim/anim.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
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
    physics_ = std::make_unique<PhysicsSystem>(*world_); // provides itself
    animation_ = std::make_unique<AnimationSystem>(*world_, config.registry);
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
