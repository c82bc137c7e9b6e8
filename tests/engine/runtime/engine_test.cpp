/*
 * Checks that an engine registers its subsystems as world services and that one call to frame
 * carries input, simulation and drawing through in that order. A small component samples the touch
 * count from its frame hook, a falling body shows that physics ran, and a recording backend counts
 * draw calls. The renderer is optional and attached from outside, so frames must also work before
 * it is there.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui.h"

namespace sw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes, every frame, how many fingers its frame hook sees.
struct FingerCounter : Component {
    std::vector<int> seen;
    // Finds the input through the world's services and dereferences it at once, so the component
    // needs a world set up by an engine.
    void onFrame() override { seen.push_back(world().services().get<Input>()->touchCount()); }
};

TEST(Engine, SetsUpTheWorldsSystemsAsServices) {
    Engine engine(EngineConfig{.screenWidth = 540, .screenHeight = 960});
    Services& services = engine.world().services();
    EXPECT_EQ(services.get<Input>(), &engine.input());
    EXPECT_EQ(services.get<UiSystem>(), &engine.ui());
    EXPECT_EQ(services.get<PhysicsSystem>(), &engine.physics());
    EXPECT_EQ(services.get<AnimationSystem>(), &engine.animation());
    EXPECT_TRUE(engine.input().touchSupported());
    EXPECT_EQ(engine.world().screen().width, 540);
}

TEST(Engine, AFrameFeedsTheInputStepsTheWorldThenDraws) {
    Engine engine;
    World& world = engine.world();
    auto& counter = world.createObject("Counter").addComponent<FingerCounter>();
    GameObject& ball = world.createObject("Ball");
    auto& body = ball.addComponent<Rigidbody>();
    GameObject& cam = world.createObject("MainCamera");
    cam.addComponent<Camera>();
    Renderer renderer(std::make_unique<RecordingBackend>(),
                      std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts");
    WorldRenderer glue(world, renderer);

    engine.frame(kFrame); // first frames out of the way
    EXPECT_EQ(engine.lastRender().drawCalls, 0u) << "nothing drawn without a renderer attached";
    engine.attachRenderer(&glue);
    // The callback runs inside the frame, before the hooks, so the counter already sees the finger
    // in this second frame.
    engine.frame(kFrame, [](Input& in) { in.feedTouch(0, TouchPhase::Began, {10, 10}); });
    // Three more frames bring the total to five. The touch is not ended, so each of them still
    // counts one finger.
    engine.run(3, 0.02f);
    // The glue was declared after the engine and is destroyed first, so it is detached before the
    // scope ends. The statistics of the last draw remain readable afterwards.
    engine.attachRenderer(nullptr);

    // The touch fed in a frame reaches that frame's hooks (and is held until it ends).
    EXPECT_EQ(counter.seen, (std::vector<int>{0, 1, 1, 1, 1}));
    EXPECT_LT(body.velocity().y, 0.0f) << "physics stepped under gravity";
    EXPECT_GT(engine.lastRender().drawCalls, 0u);
    EXPECT_EQ(world.time().frameCount(), 5u);
}

} // namespace
} // namespace sw
