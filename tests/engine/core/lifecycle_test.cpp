/*
 * Drives a World by hand, one fixed frame at a time, and checks which hooks its components receive
 * and in what order. A Recorder component writes each hook as "label:hook" into a journal owned by
 * the test, and the test compares that journal with the expected sequence. Creation, activation
 * and enabling show in the journal at once, while first-frame, physics and destruction hooks need
 * a call to step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/engine/core/hook_recorder.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using test::Plain;
using test::Recorder;

// Keeps the entries of one label and strips the label with its colon, so "a:create" becomes
// "create". rfind with start position 0 can match at the front alone, which makes it a prefix
// test.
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
    world.step(kFrame); // 2/60 s: one step (0.02 s)
    EXPECT_EQ(only(j, "a"), (std::vector<std::string>{"create", "enable", "first", "frame", "late", "physics",
                                                      "frame", "late"}));
    j.clear();
    world.destroy(go);
    EXPECT_TRUE(go.alive()) << "destruction waits for the end of the frame";
    // Two frames left 0.0133 s unspent after one 0.02 s step; this third frame brings it to 0.03
    // s, so a physics step comes first. The doomed object still gets a full frame before its
    // teardown hooks.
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
    EXPECT_EQ(j, (std::vector<std::string>{"p:disable", "c:disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    j.clear();
    // Switching off a child whose parent is already inactive changes nothing effective, so no hook
    // is expected. It does decide that the parent's return leaves the child off.
    child.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"p:enable"}));
    j.clear();
    world.step(kFrame);
    EXPECT_EQ(only(j, "c"), std::vector<std::string>{});
}

TEST(Lifecycle, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
    std::vector<std::string> j; // outlives the world: teardown hooks still write to it
    World world;
    GameObject& go = world.createObject("A");
    // Must come before addComponent, which would otherwise run the create hook immediately.
    go.setActive(false);
    auto& r = go.addComponent<Recorder>(j, "a");
    EXPECT_TRUE(j.empty());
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
    // The component is already created and enabled here, so only its first-frame hook is still
    // owed. That debt has to survive a whole frame spent disabled.
    r.setEnabled(false);
    world.step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:first"), 0);
    r.setEnabled(true);
    world.step(kFrame);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:first"), 1);
}

TEST(FrameLoop, HookErrorsAreLoggedNotThrown) {
    World world;
    struct Thrower : Component {
        void onFrame() override { throw std::runtime_error("boom"); }
    };
    world.createObject("Bad").addComponent<Thrower>();
    EXPECT_NO_THROW(world.step(kFrame));
    EXPECT_TRUE(world.log().contains("boom"));
}
