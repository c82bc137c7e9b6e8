/*
 * Plays tweens on a fresh runner, steps it in 0.1 s ticks and compares what the tweens wrote with
 * values worked out by hand. Setter and completion lambdas capture locals by reference, so a test
 * sees a tween's progress through those locals and its lifetime through the returned handle or the
 * runner's alive count. Nothing advances between ticks unless a handle is completed explicitly.
 * The cases go from single tweens through delays, groups and chains to callbacks that change the
 * runner in the middle of a tick, and to two runners compared step by step.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim.h"

using namespace sw;

namespace {

// Linear easing keeps the expected numbers simple: the value is from + (to - from) * elapsed /
// duration, so 2 to 4 over 1 s is 3 after 0.5 s.
TweenTiming linear(float duration, int cycles = 1, CycleMode mode = CycleMode::Restart) {
    TweenTiming t;
    t.duration = duration;
    t.ease = Ease::Linear;
    t.cycles = cycles;
    t.cycleMode = mode;
    return t;
}

// Steps the runner in exact frames of `dt` seconds of game time (real time runs at the same rate).
void run(TweenRunner& runner, int frames, float dt = 0.1f, float timeScale = 1) {
    // The first argument is game time and the second real time. Only the first is scaled, so a
    // timeScale of 0 freezes game time while real time still advances by dt.
    for (int i = 0; i < frames; ++i)
        runner.tick(dt * timeScale, dt);
}

} // namespace

TEST(Tween, FloatTweenReachesItsEndAndCompletesOnce) {
    TweenRunner runner;
    float value = 0;
    int completions = 0;
    Tween t = runner.play(
        tweenValue<float>(2, 4, linear(1), [&](float v) { value = v; }).onComplete([&] { ++completions; }));
    EXPECT_TRUE(t.isAlive());
    run(runner, 5);
    EXPECT_NEAR(value, 3, 1e-5f);
    run(runner, 5);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isAlive());
    // Ticks past the end must neither repeat the completion callback nor leave the tween counted
    // as alive.
    run(runner, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(runner.aliveCount(), 0);
}

// Restart begins each cycle at 0 again, Yoyo turns back on every second cycle, and Incremental
// starts each cycle where the last one ended. That is why two Yoyo cycles end at 0 but three end
// at 10, and Incremental reads 15 in the middle of its second cycle.
TEST(Tween, CyclesModes) {
    struct Case {
        CycleMode mode;
        int cycles;
        float at05, at15, end;
    };
    // From 0 to 10 over 1 s per cycle; values at 0.5 s, 1.5 s and after the last cycle.
    const Case cases[] = {
        {CycleMode::Restart, 2, 5, 5, 10},
        {CycleMode::Yoyo, 2, 5, 5, 0},
        {CycleMode::Yoyo, 3, 5, 5, 10},
        {CycleMode::Incremental, 3, 5, 15, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(cycleModeName(c.mode)) + " x" + std::to_string(c.cycles));
        TweenRunner runner;
        // No case expects -1, so a setter that never ran would fail the first check.
        float value = -1;
        bool completed = false;
        runner.play(tweenValue<float>(0, 10, linear(1, c.cycles, c.mode), [&](float v) {
                        value = v;
                    }).onComplete([&] { completed = true; }));
        run(runner, 5);
        EXPECT_NEAR(value, c.at05, 1e-4f);
        run(runner, 10);
        EXPECT_NEAR(value, c.at15, 1e-4f);
        // Together with the 15 ticks before, this passes the end of every case: two cycles last 2
        // s and get 3.5 s.
        run(runner, 10 * c.cycles);
        EXPECT_NEAR(value, c.end, 1e-4f);
        EXPECT_TRUE(completed);
    }
}

// At 1.5 s Yoyo and Restart both read 5, so this samples off-centre: 0.2 s into the second cycle
// Yoyo gives 8 where Restart would give 2.
TEST(Tween, YoyoRunsBackwardsOnOddCycles) {
    TweenRunner runner;
    float value = 0;
    runner.play(tweenValue<float>(0, 10, linear(1, 2, CycleMode::Yoyo), [&](float v) { value = v; }));
    run(runner, 12); // 1.2 s: 0.2 into the backward cycle
    EXPECT_NEAR(value, 8, 1e-4f);
}

TEST(Tween, EndlessCyclesNeverComplete) {
    TweenRunner runner;
    bool completed = false;
    Tween t = runner.play(
        tweenValue<float>(0, 1, linear(0.5f, -1), [](float) {}).onComplete([&] { completed = true; }));
    // 10 s is twenty full cycles of 0.5 s, still without a completion.
    run(runner, 100);
    EXPECT_TRUE(t.isAlive());
    EXPECT_FALSE(completed);
    // An endless timing reports a negative total instead of a finite length.
    EXPECT_LT(TweenTiming{.cycles = -1}.totalTime(), 0);
}

TEST(Tween, StartDelayHoldsTheValueAndStartFromCurrentReadsAfterIt) {
    TweenRunner runner;
    float value = 1;
    int writes = 0;
    TweenTiming timing = linear(1);
    timing.startDelay = 0.5f;
    // The start value comes from the getter, which must be read when the delay ends and not at
    // play. From 6 to 11 the halfway value is 8.5; a start of 1 taken at play would give 6.
    runner.play(tweenValueFromCurrent<float>([&] { return value; }, 11, timing,
                                             [&](float v) {
                                                 value = v;
                                                 ++writes;
                                             }));
    run(runner, 4); // 0.4 s: still waiting
    EXPECT_EQ(writes, 0);
    value = 6;      // changed during the delay: the tween starts from here
    run(runner, 6); // 1.0 s: 0.5 s into the tween
    EXPECT_NEAR(value, 8.5f, 1e-4f);
    run(runner, 5);
    EXPECT_FLOAT_EQ(value, 11);
}

// The value arrives at 1.0 s but the tween stays alive through the end delay, so completion is due
// at 1.5 s: absent after 12 ticks, present after 15.
TEST(Tween, EndDelayPostponesCompletion) {
    TweenRunner runner;
    float value = 0;
    bool completed = false;
    TweenTiming timing = linear(1);
    timing.endDelay = 0.5f;
    runner.play(
        tweenValue<float>(0, 1, timing, [&](float v) { value = v; }).onComplete([&] { completed = true; }));
    run(runner, 12);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(completed);
    run(runner, 3);
    EXPECT_TRUE(completed);
}

TEST(Tween, GroupCompletedEarlyJumpsToEndValuesAndFiresEveryCompletion) {
    TweenRunner runner;
    Vec3 scale = Vec3::one();
    Color color = Color::white();
    std::vector<std::string> order;
    Tween group = runner.play(
        tweenGroup({tweenValue<Vec3>(scale, {0.5f, 0.5f, 0.5f}, linear(0.3f), [&](Vec3 v) { scale = v; })
                        .onComplete([&] { order.push_back("scale"); }),
                    tweenValue<Color>(color, Color::clear(), linear(0.6f), [&](Color c) { color = c; })
                        .onComplete([&] { order.push_back("color"); })})
            .onComplete([&] { order.push_back("group"); }));
    run(runner, 1);
    EXPECT_GT(scale.x, 0.5f);
    // Only 0.1 s has passed, so both members are unfinished. Completing the group writes their end
    // values and fires their callbacks in list order, with the group's own callback last.
    group.complete();
    EXPECT_EQ(scale, Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(color, Color::clear());
    EXPECT_EQ(order, (std::vector<std::string>{"scale", "color", "group"}));
    EXPECT_FALSE(group.isAlive());
    // Later ticks must not fire the callbacks a second time.
    run(runner, 10);
    EXPECT_EQ(order.size(), 3u);
}

TEST(Tween, GroupCompletesWhenItsLongestMemberDoes) {
    TweenRunner runner;
    bool done = false;
    runner.play(tweenGroup({tweenWait(0.3f), tweenWait(0.7f)}).onComplete([&] { done = true; }));
    run(runner, 6);
    EXPECT_FALSE(done);
    run(runner, 1);
    EXPECT_TRUE(done);
}

// The first step ends in the middle of the third tick. If the remaining 0.05 s were dropped, b
// would still be 0 here and chains would drift with the frame length.
TEST(Tween, ChainPassesLeftoverTimeToTheNextStep) {
    TweenRunner runner;
    float a = 0, b = 0;
    runner.play(tweenChain({tweenValue<float>(0, 1, linear(0.25f), [&](float v) { a = v; }),
                            tweenValue<float>(0, 1, linear(1), [&](float v) { b = v; })}));
    run(runner, 3); // 0.3 s: the second step is 0.05 s in
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.05f, 1e-5f);
}

TEST(Tween, CompletingAChainRunsTheRemainingStepsToTheirEnds) {
    TweenRunner runner;
    Color blink = Color::white();
    Tween chain = runner.play(tweenChain({
        tweenValue<Color>(Color::white(), Color::clear(), linear(0.3f), [&](Color c) { blink = c; }),
        tweenValue<Color>(Color::clear(), Color::white(), linear(0.1f), [&](Color c) { blink = c; }),
    }));
    run(runner, 2);
    EXPECT_LT(blink.a, 1);
    // The first step is still fading out. Finishing the steps in order writes clear and then
    // white, so ending on white shows that the last step's end value was written last.
    chain.complete();
    EXPECT_EQ(blink, Color::white());
}

TEST(Tween, StopLeavesTheValueAndSkipsCompletion) {
    TweenRunner runner;
    float value = 0;
    bool completed = false;
    Tween t = runner.play(tweenValue<float>(0, 10, linear(1), [&](float v) { value = v; }).onComplete([&] {
        completed = true;
    }));
    run(runner, 3);
    t.stop();
    EXPECT_FALSE(t.isAlive());
    // 20 more ticks would have carried a running tween past its 1 s end; the value stays at the 3
    // it had when stopped.
    run(runner, 20);
    EXPECT_NEAR(value, 3, 1e-4f);
    EXPECT_FALSE(completed);
    t.complete(); // on a stopped tween: nothing
    EXPECT_NEAR(value, 3, 1e-4f);
    EXPECT_FALSE(completed);
}

TEST(Tween, RealTimeTweensRunWhileGameTimeIsStopped) {
    TweenRunner runner;
    float game = 0, real = 0;
    TweenTiming realTiming = linear(1);
    realTiming.useRealTime = true;
    runner.play(tweenValue<float>(0, 1, linear(1), [&](float v) { game = v; }));
    runner.play(tweenValue<float>(0, 1, realTiming, [&](float v) { real = v; }));
    run(runner, 5, 0.1f, /*timeScale=*/0);
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_NEAR(real, 0.5f, 1e-5f);
    // A group follows its real-time member unless told otherwise.
    float grouped = 0;
    // The group itself is given no timing. With game time frozen, its member reaches 0.2 only if
    // the group advances on real time.
    runner.play(tweenGroup({tweenValue<float>(0, 1, realTiming, [&](float v) { grouped = v; })}));
    run(runner, 2, 0.1f, 0);
    EXPECT_NEAR(grouped, 0.2f, 1e-5f);
}

// Once the aliveWhile condition turns false the tween ends without another write and without
// completing, so the count stays at the two writes of the first two ticks.
TEST(Tween, VanishedTargetStopsSilently) {
    TweenRunner runner;
    bool targetAlive = true;
    int writes = 0;
    bool completed = false;
    Tween t = runner.play(tweenValue<float>(0, 1, linear(1), [&](float) {
                              ++writes;
                          }).aliveWhile([&] {
                                return targetAlive;
                            }).onComplete([&] { completed = true; }));
    run(runner, 2);
    targetAlive = false;
    run(runner, 20);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.isAlive());
}

TEST(Tween, CompositionWhoseTargetsAllVanishedDoesNotComplete) {
    TweenRunner runner;
    bool alive = true;
    int completions = 0;
    // Each call builds a separate wait, but all of them watch the same flag, so clearing it makes
    // every step vanish together.
    auto step = [&] { return tweenWait(0.2f).aliveWhile([&] { return alive; }); };
    runner.play(tweenChain({step(), step()}).onComplete([&] { ++completions; }));
    runner.play(tweenGroup({step(), step()}).onComplete([&] { ++completions; }));
    // One tick is half of a 0.2 s step, so no step has completed by the time the targets vanish.
    // The ticks that follow would cover the chain's whole 0.4 s.
    run(runner, 1);
    alive = false;
    run(runner, 10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(runner.aliveCount(), 0);
}

TEST(Tween, CallbacksMayStartAndCompleteTweens) {
    TweenRunner runner;
    float second = 0;
    Tween other = runner.play(tweenWait(5));
    // This callback runs inside tick, so the runner has to cope with one of its tweens being
    // completed and a new one being added while it is stepping.
    runner.play(tweenWait(0.1f).onComplete([&] {
        other.complete();
        runner.play(tweenValue<float>(0, 1, linear(0.2f), [&](float v) { second = v; }));
    }));
    run(runner, 1);
    EXPECT_FALSE(other.isAlive());
    EXPECT_FLOAT_EQ(second, 0); // started during the tick: first step on the next one
    run(runner, 1);
    EXPECT_NEAR(second, 0.5f, 1e-5f);
}

// With the frame's shortcuts a tick sweeps ended tweens out only when it met one. Side by side with
// a runner that sweeps every tick, callbacks that complete, stop and start tweens before and after
// their own turn leave the same values and the same tweens alive, tick by tick.
TEST(Tween, ARunnerThatSweepsWhenNeededPlaysAsOneThatSweepsEveryTick) {
    // The setters capture this, so a Side has to stay at the same address once start has run.
    struct Side {
        TweenRunner runner;
        float a = 0, b = 0, c = 0, d = 0;
        Tween early, late, restarted;
        // The play order matters. The chain ends at about 0.8 s, and its callback then stops a
        // tween played before it, completes one played after it and starts a new one, which covers
        // changes on both sides of the tween whose turn it is.
        void start() {
            early = runner.play(tweenValue<float>(0, 1, linear(2), [this](float v) { a = v; }));
            runner.play(
                tweenChain(
                    {tweenWait(0.3f), tweenValue<float>(0, 1, linear(0.5f), [this](float v) { b = v; })})
                    .onComplete([this] {
                        early.stop(); // played before it: met at the next tick
                        late.complete();
                        runner.play(tweenValue<float>(1, 0, linear(0.4f), [this](float v) { c = v; }));
                    }));
            late = runner.play(tweenValue<float>(0, 1, linear(3), [this](float v) { d = v; }));
            restarted = runner.play(tweenValue<float>(0, 1, linear(1.0f), [](float) {}));
        }
    };
    Side every, swept;
    swept.runner.useShortcuts(true);
    every.start();
    swept.start();
    for (int tick = 0; tick < 30; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        // This stop comes between ticks, not from a callback, and well before the tween's own 1 s
        // end.
        if (tick == 4)
            for (Side* s : {&every, &swept})
                s->restarted.stop();
        run(every.runner, 1);
        run(swept.runner, 1);
        // Both sides get identical steps, so the values are compared exactly, without a tolerance.
        ASSERT_EQ(every.a, swept.a);
        ASSERT_EQ(every.b, swept.b);
        ASSERT_EQ(every.c, swept.c);
        ASSERT_EQ(every.d, swept.d);
        ASSERT_EQ(every.runner.aliveCount(), swept.runner.aliveCount());
        ASSERT_EQ(every.early.isAlive(), swept.early.isAlive());
    }
    EXPECT_EQ(swept.c, 0);
    EXPECT_EQ(swept.runner.aliveCount(), 0);
}

TEST(Tween, CurveEaseUsesTheDesignerCurve) {
    TweenRunner runner;
    float value = 0;
    TweenTiming timing = linear(1);
    timing.ease = Ease::Curve;
    // At 0.5 s the curve already gives 1, so the value is the full -0.5; linear easing would give
    // -0.25.
    timing.curve = Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}); // reaches the end halfway
    runner.play(tweenValue<float>(0, -0.5f, timing, [&](float v) { value = v; }));
    run(runner, 5);
    EXPECT_NEAR(value, -0.5f, 1e-5f);
}
