/*
 * Exercises a World end to end: component hooks, handles, lookups, transforms, routines, tasks,
 * delayed calls, events and error handling. Most tests follow one pattern: build a few objects,
 * call step with a fixed frame time, and read a journal, log or counter that the code under test
 * has filled. Nothing advances between steps, so each expectation describes an exact point in the
 * frame loop. Physics runs on its own 0.02 s step, which is why frames and physics hooks do not
 * pair up one to one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records every hook it receives into a shared journal.
struct Recorder : Component {
    // Not owned. It is written to even from the destroy hook, so the vector has to outlive the
    // component.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    Recorder(std::vector<std::string>& j, std::string l) : journal(&j), label(std::move(l)) {}
    // The "label:hook" form is what the filter below splits again, so the two must change
    // together.
    void note(const char* what) { journal->push_back(label + ":" + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("first"); }
    void onPhysicsStep() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

struct Plain : Component {};

// Picks out one component's hooks from the shared journal, dropping its prefix: with label "p",
// "p:enable" gives "enable" and "c:enable" is skipped. The colon in the search keeps label "a"
// from matching "ab:...".
std::vector<std::string> only(const std::vector<std::string>& j, const std::string& label) {
    std::vector<std::string> out;
    for (const auto& s : j)
        if (s.rfind(label + ":", 0) == 0) out.push_back(s.substr(label.size() + 1));
    return out;
}

} // namespace

TEST(Lifecycle, HooksRunInOrderAcrossFrames) {
    std::vector<std::string> j; // outlives the world: teardown hooks still write to it
    World world;
    GameObject& go = world.createObject("A");
    go.addComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a:create", "a:enable"}))
        << "created and enabled before addComponent returns";
    world.step(kFrame); // 1/60 s: no physics step yet
    // The journal shows physics ahead of the frame hook in this step, and the late hook after it.
    world.step(kFrame); // 2/60 s: one step (0.02 s)
    EXPECT_EQ(only(j, "a"), (std::vector<std::string>{"create", "enable", "first", "frame", "late", "physics",
                                                      "frame", "late"}));
    j.clear();
    // Marks the object; the hooks follow in the next step, whose physics is due because 0.05 s
    // have passed and that makes two steps of 0.02 s.
    world.destroy(go);
    EXPECT_TRUE(go.alive()) << "destruction waits for the end of the frame";
    world.step(kFrame);
    EXPECT_EQ(only(j, "a"), (std::vector<std::string>{"physics", "frame", "late", "disable", "destroy"}));
}

TEST(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
    std::vector<std::string> j; // outlives the world: teardown hooks still write to it
    World world;
    GameObject& parent = world.createObject("Parent");
    GameObject& child = world.createObject("Child", &parent.transform());
    parent.addComponent<Recorder>(j, "p");
    child.addComponent<Recorder>(j, "c");
    j.clear();
    parent.setActive(false);
    // The parent is told before its child, and one call reaches the whole subtree.
    EXPECT_EQ(j, (std::vector<std::string>{"p:disable", "c:disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own switch is still on. Being active in the hierarchy also needs every ancestor
    // to be on.
    EXPECT_TRUE(child.activeSelf());
    j.clear();
    child.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"p:enable"}));
    j.clear();
    // Frame hooks go to active objects only, so a whole step leaves no entry for the child.
    world.step(kFrame);
    EXPECT_EQ(only(j, "c"), std::vector<std::string>{});
}

TEST(Lifecycle, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
    std::vector<std::string> j; // outlives the world: teardown hooks still write to it
    World world;
    GameObject& go = world.createObject("A");
    go.setActive(false);
    auto& r = go.addComponent<Recorder>(j, "a");
    EXPECT_TRUE(j.empty());
    // Disabling before the first activation separates the two hooks: creation depends on the
    // object being active, enabling on the component's own switch as well.
    r.setEnabled(false);
    go.setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"a:create"}))
        << "created even when disabled, enabled only when enabled";
    r.setEnabled(true);
    EXPECT_EQ(j.back(), "a:enable");
}

TEST(Lifecycle, DisabledBeforeFirstFrameGetsItWhenEnabledAgain) {
    std::vector<std::string> j; // outlives the world: teardown hooks still write to it
    World world;
    auto& r = world.createObject("A").addComponent<Recorder>(j, "a");
    r.setEnabled(false);
    world.step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:first"), 0);
    r.setEnabled(true);
    world.step(kFrame);
    // Exactly one: the missed hook is made up for, without being repeated.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:first"), 1);
}

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyed) {
    World world;
    GameObject& go = world.createObject("A");
    Plain& c = go.addComponent<Plain>();
    Handle<GameObject> hgo(go);
    Handle<Plain> hc(c);
    // Before destruction the handle gives back the very same object, which makes the nulls below
    // meaningful.
    EXPECT_EQ(hgo.get(), &go);
    world.destroy(go);
    // Destruction is carried out in the step; asking for it does not yet empty the handles through
    // get.
    world.step(kFrame);
    EXPECT_EQ(hgo.get(), nullptr);
    EXPECT_EQ(hc.get(), nullptr);
    EXPECT_TRUE(hgo.wasSet());
    // A new object reusing the slot does not revive the old handle.
    GameObject& other = world.createObject("B");
    EXPECT_EQ(other.id().index, hgo.id().index);
    EXPECT_EQ(hgo.get(), nullptr);
}

TEST(Objects, FindByNamePathAndTagAndComponentsAroundTheTree) {
    // Declared ahead of the world because the recorder still writes to it during teardown.
    std::vector<std::string> unused;
    World world;
    GameObject& root = world.createObject("Root");
    GameObject& mid = world.createObject("Mid", &root.transform());
    GameObject& leaf = world.createObject("Leaf", &mid.transform());
    leaf.setTag("Player");
    leaf.addComponent<Plain>();
    root.addComponent<Recorder>(unused, "r");
    EXPECT_EQ(world.find("Leaf"), &leaf);
    // A path is matched name by name from the root down, and a missing last part gives null
    // instead of the nearest match.
    EXPECT_EQ(world.find("Root/Mid/Leaf"), &leaf);
    EXPECT_EQ(world.find("Root/Nope"), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), &leaf);
    EXPECT_NE(root.getComponentInChildren<Plain>(), nullptr);
    EXPECT_NE(leaf.getComponentInParent<Recorder>(), nullptr);
    // A plain component lookup stays on the object itself, although its child has one.
    EXPECT_EQ(mid.getComponent<Plain>(), nullptr);
    mid.setActive(false);
    EXPECT_EQ(world.find("Leaf"), nullptr) << "finding sees active objects only";
    // The root is active, but the component hangs below an inactive object and is skipped.
    EXPECT_EQ(root.getComponentInChildren<Plain>(), nullptr);
    EXPECT_NE(root.getComponentInChildren<Plain>(true), nullptr);
}

TEST(Transforms, WorldAndLocalMathsThroughParents) {
    World world;
    GameObject& parent = world.createObject("P");
    GameObject& child = world.createObject("C", &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(Quat::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    // The parent scales this offset to 2, turns it onto +x, and adds its own 10.
    child.transform().setLocalPosition({0, 0, 1});
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4f); // forward of a parent yawed 90 points to +x, scaled by 2
    EXPECT_NEAR(p.z, 0, 1e-4f);
    EXPECT_NEAR(child.transform().forward().x, 1, 1e-4f);
    child.transform().setParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 12, 1e-4f) << "reparenting keeps the world pose";
    // The removed parent's scale has moved into the child, otherwise the child would shrink on
    // being detached.
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4f);
    child.transform().setPosition({NAN, 0, 0});
    // The refused write leaves the earlier pose in place, so a NaN cannot spread to children.
    EXPECT_NEAR(child.transform().position().x, 12, 1e-4f) << "non-finite writes are refused";
}

namespace {
// The routines append to the component's own log, so a test can see how far each has run.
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
    Routine forever() {
        // Each round waits afresh, so the ticks are at least 0.1 s apart and fall on frame
        // boundaries.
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
    // Set after the routines have started, so the scaled wait is already pending when time stops.
    world.time().setTimeScale(0);
    int physicsSteps = 0;
    struct Counter : Component {
        int* n;
        // Takes a reference to the test's counter and stores its address; the variable must
        // outlive the component's last physics step.
        explicit Counter(int& c) : n(&c) {}
        void onPhysicsStep() override { ++*n; }
    };
    world.createObject("B").addComponent<Counter>(physicsSteps);
    for (int i = 0; i < 60; ++i)
        world.step(kFrame);
    EXPECT_EQ(w.log, std::vector<std::string>{"real"});
    EXPECT_EQ(physicsSteps, 0) << "time scale 0 holds every physics step";
    world.time().setTimeScale(1);
    // One frame short on purpose: together with the next step it fixes the exact frame of the
    // wake-up.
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
    // The frame wait ends in this step, but the physics wait that follows it needs the next one.
    world.step(kFrame);
    EXPECT_EQ(w.log.back(), "frame1");
    world.step(kFrame);
    EXPECT_EQ(w.log.back(), "physics");
}

TEST(Routines, StopByHandleOrWithTheComponent) {
    World world;
    GameObject& go = world.createObject("A");
    auto& w = go.addComponent<Waiter>();
    RoutineHandle h = w.startRoutine(w.forever());
    // The tick is due at 0.1 s and the next one not before 0.2 s, so seven frames produce one
    // entry.
    for (int i = 0; i < 7; ++i)
        world.step(kFrame); // 0.1166 s
    EXPECT_EQ(w.log.size(), 1u);
    w.stopRoutine(h);
    for (int i = 0; i < 30; ++i)
        world.step(kFrame);
    EXPECT_EQ(w.log.size(), 1u);
    // The second routine is new, because the first was ended by its handle.
    w.startRoutine(w.forever());
    go.setActive(false);
    go.setActive(true);
    for (int i = 0; i < 30; ++i)
        world.step(kFrame);
    EXPECT_EQ(w.log.size(), 1u) << "deactivating the object stops its routines";
    w.startRoutine(w.forever());
    world.destroy(go);
    world.step(kFrame);
    // Counts what the scheduler still holds, which catches a routine that is silent but not
    // released.
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

namespace {
// Runs up to its delay as soon as it is called, so "begin" is present before any step. The
// reference parameters are used again after the delay.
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
    // Moves the wall clock beyond the delay without a frame, which must not resume the task by
    // itself.
    wall.advance(0.2);
    EXPECT_EQ(walled.size(), 1u) << "nothing resumes outside the loop";
    world.step(kFrame);
    EXPECT_EQ(walled.back(), "end");
    EXPECT_EQ(scaled.size(), 1u);
    world.time().setTimeScale(1);
    // Six frames of 1/60 s make up the 0.1 s that the scaled delay still needs.
    for (int i = 0; i < 6; ++i)
        world.step(kFrame);
    EXPECT_EQ(scaled.back(), "end");
}

TEST(Tasks, PendingTasksAreFreedWithTheWorld) {
    // Sits outside the block so that it is still readable after the world is gone.
    std::vector<std::string> out;
    {
        World world;
        delayedTask(world.scheduler(), out, 100, Clocked::Scaled);
    } // the asan build catches a leaked frame
    // Only "begin" was written: freeing the suspended task must not run the rest of its body.
    EXPECT_EQ(out.size(), 1u);
}

TEST(DelayedCalls, RunOnScaledTimeAndDieWithTheirComponent) {
    World world;
    GameObject& go = world.createObject("A");
    auto& c = go.addComponent<Plain>();
    int once = 0, repeated = 0;
    c.invoke([&] { ++once; }, 0.05f);
    // With no initial delay the first call comes at 0, then one every 0.1 s. Up to 0.5 s that
    // makes 0, 0.1, 0.2, 0.3, 0.4 and 0.5, six calls.
    c.invokeRepeating([&] { ++repeated; }, 0.0f, 0.1f);
    EXPECT_TRUE(c.isInvoking());
    for (int i = 0; i < 3; ++i)
        world.step(kFrame);
    EXPECT_EQ(once, 1);
    for (int i = 0; i < 27; ++i)
        world.step(kFrame); // 0.5 s in all: 0, 0.1 .. 0.5
    EXPECT_EQ(repeated, 6);
    world.destroy(go);
    world.step(kFrame);
    // Enough time for about five more calls, had they not gone with the component.
    for (int i = 0; i < 30; ++i)
        world.step(kFrame);
    EXPECT_EQ(repeated, 6);
}

namespace {
// A plain receiver, not a component. Two operations with different output let the test see which
// subscription was called.
struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void hear(int v) { out->push_back(name + std::to_string(v)); }
    void other(int v) { out->push_back(name + "other" + std::to_string(v)); }
};
} // namespace

TEST(Events, WiredFirstThenRuntimeInOrderAndRaiseCopiesTheList) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    e.addListener(&a, &Listener::hear);
    // Added second but heard first, so wired listeners form a group ahead of the runtime ones,
    // which keep the order of their adding.
    e.addWiredListener({"Target", "", "Op", ""}, [&](int v) { out.push_back("wired" + std::to_string(v)); });
    e.addListener(&b, &Listener::hear);
    // The receiver is already subscribed with another operation, and the two count as separate
    // listeners.
    e.addListener(&a, &Listener::other);
    e.raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"wired1", "a1", "b1", "aother1"}));
    out.clear();
    // Removal matches the pair of receiver and operation, so the first subscription of the same
    // receiver stays.
    e.removeListener(&a, &Listener::other); // same receiver, same operation
    e.removeListener(&b, &Listener::other); // not subscribed: nothing happens
    e.raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"wired2", "a2", "b2"}));
    out.clear();
    Event<> zero;
    zero.addListener(ListenerKey::tagged(&zero, 1), [&] {
        // The listener adds another while the event is being raised. Because raise walks a copy of
        // the list, the newcomer is not called in this round and the walk is not disturbed.
        out.push_back("first");
        zero.addListener(ListenerKey::tagged(&zero, 2), [&] { out.push_back("late"); });
    });
    zero.raise();
    EXPECT_EQ(out, std::vector<std::string>{"first"}) << "added during a raise: counts from the next one";
    Event<int, float, std::string> three;
    // Several arguments reach the listener in the order given to raise; the literal arrives as a
    // std::string.
    three.addListener(ListenerKey::tagged(&three, 0), [&](int, float, std::string s) { out.push_back(s); });
    three.raise(1, 2.0f, "three");
    EXPECT_EQ(out.back(), "three");
}

TEST(FrameLoop, HookErrorsAreLoggedNotThrown) {
    World world;
    // The exception has to be caught inside the frame loop: it must not escape step, and its text
    // has to end up in the world's log.
    struct Thrower : Component {
        void onFrame() override { throw std::runtime_error("boom"); }
    };
    world.createObject("Bad").addComponent<Thrower>();
    EXPECT_NO_THROW(world.step(kFrame));
    EXPECT_TRUE(world.log().contains("boom"));
}
