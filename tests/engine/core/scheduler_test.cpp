/*
 * Drives the world's frame loop with fixed steps of 1/60 s and checks when suspended code resumes:
 * component routines, free coroutine tasks and delayed calls. Resumptions are observed through log
 * vectors and counters, so a test reads as a number of steps followed by the entries they must
 * have produced. Time scale 0 holds scaled waits while unscaled ones go on, and work owned by a
 * component ends with it, whereas a task belongs to the world's scheduler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/core/hook_recorder.h"

using namespace sw;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
using test::Plain;
} // namespace

namespace {
struct Waiter : Component {
    std::vector<std::string> log;
    Routine scaled() {
        co_await waitSeconds(0.5);
        log.push_back("scaled");
    }
    Routine real() {
        co_await waitRealSeconds(0.5);
        log.push_back("real");
    }
    Routine frames() {
        log.push_back("start");
        co_await nextFrame();
        log.push_back("frame1");
        co_await nextPhysicsStep();
        log.push_back("physics");
    }
    // Never returns, so it ends by being stopped; each tick adds one log entry, which makes the
    // log's size show whether it still runs.
    Routine forever() {
        for (;;) {
            co_await waitSeconds(0.1);
            log.push_back("tick");
        }
    }
};
} // namespace

TEST(Routines, ScaledWaitsHoldAtTimeScaleZeroRealOnesDoNot) {
    World world;
    auto& w = world.createObject("A").addComponent<Waiter>();
    w.startRoutine(w.scaled());
    w.startRoutine(w.real());
    // Both routines are already waiting when the scale drops to 0, so the hold must reach waits
    // that have begun.
    world.time().setTimeScale(0);
    int physicsSteps = 0;
    struct Counter : Component {
        int* n;
        explicit Counter(int& c) : n(&c) {}
        void onPhysicsStep() override { ++*n; }
    };
    world.createObject("B").addComponent<Counter>(physicsSteps);
    for (int i = 0; i < 60; ++i)
        world.step(kFrame);
    EXPECT_EQ(w.log, std::vector<std::string>{"real"});
    EXPECT_EQ(physicsSteps, 0) << "time scale 0 holds every physics step";
    world.time().setTimeScale(1);
    // 29 frames are 0.483 s of scaled time, just short of the 0.5 s wait, and the 60 held frames
    // before must have added nothing.
    for (int i = 0; i < 29; ++i)
        world.step(kFrame);
    EXPECT_EQ(w.log.size(), 1u);
    world.step(kFrame); // 30 frames of 1/60 = 0.5 s
    EXPECT_EQ(w.log, (std::vector<std::string>{"real", "scaled"}));
}

TEST(Routines, FrameAndPhysicsStepWaits) {
    World world;
    auto& w = world.createObject("A").addComponent<Waiter>();
    w.startRoutine(w.frames());
    EXPECT_EQ(w.log, std::vector<std::string>{"start"}) << "runs to its first wait at once";
    world.step(kFrame);
    EXPECT_EQ(w.log.back(), "frame1");
    world.step(kFrame);
    EXPECT_EQ(w.log.back(), "physics");
}

// Both ways of finding an object's routines: by the index of owners, and (shortcuts off) by walking
// every routine. Another object's routine runs on throughout.
TEST(Routines, StopByHandleOrWithTheComponent) {
    for (const bool shortcuts : {true, false}) {
        SCOPED_TRACE(shortcuts ? "owner index" : "walk");
        World world(WorldConfig{.frameShortcuts = shortcuts});
        GameObject& go = world.createObject("A");
        auto& w = go.addComponent<Waiter>();
        auto& bystander = world.createObject("B").addComponent<Waiter>();
        bystander.startRoutine(bystander.forever());
        RoutineHandle h = w.startRoutine(w.forever());
        for (int i = 0; i < 7; ++i)
            world.step(kFrame); // 0.1166 s
        // One tick is due at 0.1 s and the next at 0.2 s, so the 30 frames after the stop would
        // expose a routine that still ran.
        EXPECT_EQ(w.log.size(), 1u);
        w.stopRoutine(h);
        for (int i = 0; i < 30; ++i)
            world.step(kFrame);
        EXPECT_EQ(w.log.size(), 1u);
        w.startRoutine(w.forever());
        go.setActive(false);
        go.setActive(true);
        for (int i = 0; i < 30; ++i)
            world.step(kFrame);
        EXPECT_EQ(w.log.size(), 1u) << "deactivating the object stops its routines";
        w.startRoutine(w.forever());
        world.destroy(go);
        world.step(kFrame);
        EXPECT_EQ(world.scheduler().routineCount(), 1u) << "only the bystander's routine is left";
        // 7 + 30 + 30 + 1 frames make 1.133 s, room for 11 ticks.
        EXPECT_EQ(bystander.log.size(), 11u); // 68 frames of 0.1 s ticks
    }
}

namespace {
Task delayedTask(Scheduler& s, std::vector<std::string>& out, double seconds, Clocked clock) {
    out.push_back("begin");
    co_await delay(s, seconds, clock);
    out.push_back("end");
}
} // namespace

TEST(Tasks, ScaledAndWallClockDelaysResumeOnTheLoop) {
    ManualClock wall;
    World world(WorldConfig{.seed = 1, .clock = &wall});
    std::vector<std::string> scaled, walled;
    delayedTask(world.scheduler(), scaled, 0.1, Clocked::Scaled);
    delayedTask(world.scheduler(), walled, 0.1, Clocked::WallClock);
    world.time().setTimeScale(0);
    // Moves the wall clock past the 0.1 s deadline by itself; the task still waits for the step
    // below to resume it.
    wall.advance(0.2);
    EXPECT_EQ(walled.size(), 1u) << "nothing resumes outside the loop";
    world.step(kFrame);
    EXPECT_EQ(walled.back(), "end");
    EXPECT_EQ(scaled.size(), 1u);
    world.time().setTimeScale(1);
    // Six frames are 0.1 s, the whole delay, since the step at scale 0 counted for nothing.
    for (int i = 0; i < 6; ++i)
        world.step(kFrame);
    EXPECT_EQ(scaled.back(), "end");
}

TEST(Tasks, PendingTasksAreFreedWithTheWorld) {
    std::vector<std::string> out;
    {
        // Destroyed at the end of this block with a 100 s delay pending. The log is declared
        // outside because the suspended coroutine holds a reference to it.
        World world;
        delayedTask(world.scheduler(), out, 100, Clocked::Scaled);
    } // the asan build catches a leaked frame
    EXPECT_EQ(out.size(), 1u);
}

TEST(DelayedCalls, RunOnScaledTimeAndDieWithTheirComponent) {
    World world;
    GameObject& go = world.createObject("A");
    auto& c = go.addComponent<Plain>();
    int once = 0, repeated = 0;
    c.invoke([&] { ++once; }, 0.05f);
    c.invokeRepeating([&] { ++repeated; }, 0.0f, 0.1f);
    EXPECT_TRUE(c.isInvoking());
    // Three frames are 0.05 s, which is when the single call falls due.
    for (int i = 0; i < 3; ++i)
        world.step(kFrame);
    EXPECT_EQ(once, 1);
    for (int i = 0; i < 27; ++i)
        world.step(kFrame); // 0.5 s in all: 0, 0.1 .. 0.5
    EXPECT_EQ(repeated, 6);
    world.destroy(go);
    world.step(kFrame);
    for (int i = 0; i < 30; ++i)
        world.step(kFrame);
    EXPECT_EQ(repeated, 6);
}
