// One way to start a world and run its frames: the engine set-up (a World with its per-World
// systems: input, UI, physics, animation) and the frame driver. The app, every platform, the tests
// and the benchmarks use it, so the frame order is written here and in World::step only.
//
// One frame (Engine::frame):
//   1. the input frame starts, the caller feeds it (devices, a script, a bot), feeding ends, and
//      the UI routes the frame's pointers to its widgets
//   2-5. World::step: fixed physics steps, frame hooks and due routines, late hooks and animation,
//      deferred destruction and scene-load progress (engine/core/world.h)
//   then rendering, when a renderer is attached (window runs; headless runs draw nothing)
//
//   Engine engine;                                   // a 1080 x 1920 touch screen
//   engine.world().services().provide<AudioManager>(audio);
//   engine.world().loadSceneNow("DayMode");
//   engine.run(60, 1.0f / 60, [](Input& in) { in.feedTouch(0, TouchPhase::Began, {540, 700}); });
//
// Services the caller provides (audio, preferences, the data folder...) must outlive the Engine:
// the World's teardown still reaches them.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/world.h"

namespace sw {

class Input;
class UiSystem;
class PhysicsSystem;
class AnimationSystem;
class WorldRenderer;
class Registry;
struct RenderStats;

struct EngineConfig {
    WorldConfig world;
    // Animation controllers read their clips' field paths through it (optional).
    Registry* registry = nullptr;
    // The screen until a platform says otherwise (a window sets its own size every frame).
    int screenWidth = 1080;
    int screenHeight = 1920;
    // A phone: game code reads fingers, and the first finger also drives mouse button 0.
    bool touchScreen = true;
    // Whether each frame times itself (lastFrameSeconds): reading a clock twice a frame is a
    // measurable part of a headless frame, so it is on only where someone reads the times.
    bool timeFrames = false;
};

class Engine {
public:
    // Makes the World and its systems, and provides Input, UiSystem, PhysicsSystem and the
    // animation system to the World's services.
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *world_; }
    Input& input() { return *input_; }
    UiSystem& ui() { return *ui_; }
    PhysicsSystem& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }

    // Feeds one frame's input (called between the input frame's start and end).
    using Feed = std::function<void(Input&)>;
    // One frame of `seconds`: exact in tests and headless runs, the real frame time in windows.
    void frame(float seconds, const Feed& feed = {});
    // `frames` frames of `seconds` each, the same feed every frame.
    void run(long frames, float seconds, const Feed& feed = {});

    // Draws every frame after the World stepped (null: no drawing). The renderer must outlive its
    // attachment.
    void attachRenderer(WorldRenderer* renderer) { renderer_ = renderer; }
    // What the attached renderer drew last (zeros before the first drawn frame).
    RenderStats lastRender() const;
    // How long the last whole frame worked, from its input to its drawing, on the steady clock
    // (0 before the first frame ends, and without EngineConfig::timeFrames).
    double lastFrameSeconds() const { return lastFrameSeconds_; }

private:
    // Input and UI outlive the World (its teardown disables canvases, which reach the UI); the
    // systems that hold the World go before it.
    std::unique_ptr<Input> input_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    WorldRenderer* renderer_ = nullptr;
    std::size_t drawCalls_ = 0;
    std::size_t triangles_ = 0;
    bool timeFrames_;
    double lastFrameSeconds_ = 0;
};

// Every engine type the data files may name (core, physics, UI, animation, render), in layer
// order; registerGameTypes() of the game calls it first. Engine tests call it instead of their own
// lists.
void registerEngineTypes(Registry& registry);

} // namespace sw
