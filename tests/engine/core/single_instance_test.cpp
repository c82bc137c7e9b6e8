/*
 * Checks the per-World slot that holds one component of a type, and what a second claimant does to
 * it. The claim runs inside the create hook, so its outcome is known when addComponent returns.
 * Removal of a losing copy waits for step, which is why each case looks at the slot before the
 * step and at the survivors after it.
 */
#include <gtest/gtest.h>

#include "engine/core/single_instance.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps the result of the claim, so a test can tell a holder from a copy that lost.
struct Manager : Component {
    InstanceRule rule;
    bool claimed = false;
    explicit Manager(InstanceRule r) : rule(r) {}
    void onCreate() override { claimed = claimInstance(*this, rule); }
};

} // namespace

TEST(SingleInstance, ALaterCopyFollowsItsRule) {
    // The expected state after a second claim: whether it holds the slot, and whether its object
    // and component outlast the frame.
    struct Case {
        LaterCopy rule;
        bool secondHolds, secondObjectStays, secondComponentStays;
    };
    const Case cases[] = {
        {LaterCopy::DestroysItsObject, false, false, false},
        {LaterCopy::DestroysItself, false, true, false},
        {LaterCopy::TakesOver, true, true, true},
    };
    for (const Case& c : cases) {
        World world;
        auto& first = world.createObject("First").addComponent<Manager>(InstanceRule{c.rule});
        GameObject& secondObject = world.createObject("Second");
        auto& second = secondObject.addComponent<Manager>(InstanceRule{c.rule});
        // Handles are needed because the plain references may dangle after the step.
        Handle<GameObject> secondObjectHandle(secondObject);
        Handle<Manager> secondHandle(second);
        EXPECT_TRUE(first.claimed);
        EXPECT_EQ(second.claimed, c.secondHolds);
        EXPECT_EQ(instanceOf<Manager>(world), c.secondHolds ? &second : &first);
        world.step(kFrame);
        EXPECT_EQ(bool(secondObjectHandle), c.secondObjectStays) << int(c.rule);
        EXPECT_EQ(bool(secondHandle), c.secondComponentStays) << int(c.rule);
    }
}

TEST(SingleInstance, TheSlotEmptiesWithItsOwnerAndTheNextCopyClaimsIt) {
    World world;
    GameObject& firstObject = world.createObject("First");
    firstObject.addComponent<Manager>(InstanceRule{});
    world.destroy(firstObject);
    EXPECT_EQ(instanceOf<Manager>(world), nullptr) << "empty as soon as the destruction is asked for";
    auto& next = world.createObject("Next").addComponent<Manager>(InstanceRule{});
    EXPECT_TRUE(next.claimed) << "in the same frame, before the old one is gone";
    // Now the old owner is really torn down. Its teardown must not clear a slot that already
    // belongs to the next copy.
    world.step(kFrame);
    EXPECT_EQ(instanceOf<Manager>(world), &next);
    World other;
    EXPECT_EQ(instanceOf<Manager>(other), nullptr) << "each World has its own slots";
}

TEST(SingleInstance, KeepAcrossLoadsMovesOnlyTheHolder) {
    World world;
    GameObject& root = world.createObject("Root");
    // The claimant sits on a child, yet the whole tree has to move, so the check reads the root's
    // scene.
    GameObject& child = world.createObject("Child", &root.transform());
    child.addComponent<Manager>(InstanceRule{.keepAcrossLoads = true});
    EXPECT_EQ(root.scene()->name(), "Kept") << "the holder's root is kept";
    GameObject& later = world.createObject("Later");
    // It loses the claim and must therefore stay in its scene although its rule asks to be kept.
    later.addComponent<Manager>(
        InstanceRule{.laterCopy = LaterCopy::DestroysItself, .keepAcrossLoads = true});
    EXPECT_NE(later.scene()->name(), "Kept");
}
