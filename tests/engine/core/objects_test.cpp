/*
 * Checks that references and searches keep up with a world whose objects come and go. Each test
 * builds a small tree in its own World, changes it by destroying or deactivating, and asks again
 * through handles, names, paths, tags or component types. Destruction is followed by a step before
 * the results are read, and searches pass over inactive objects unless told otherwise.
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
using test::Recorder;

} // namespace

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyed) {
    World world;
    GameObject& go = world.createObject("A");
    Plain& c = go.addComponent<Plain>();
    Handle<GameObject> hgo(go);
    Handle<Plain> hc(c);
    EXPECT_EQ(hgo.get(), &go);
    world.destroy(go);
    world.step(kFrame);
    EXPECT_EQ(hgo.get(), nullptr);
    EXPECT_EQ(hc.get(), nullptr);
    EXPECT_TRUE(hgo.wasSet());
    // A new object reusing the slot does not revive the old handle.
    GameObject& other = world.createObject("B");
    // An equal index proves that the slot was reused; without that, the old handle reading empty
    // below would say nothing about telling two tenants of one slot apart.
    EXPECT_EQ(other.id().index, hgo.id().index);
    EXPECT_EQ(hgo.get(), nullptr);
}

TEST(Objects, FindByNamePathAndTagAndComponentsAroundTheTree) {
    std::vector<std::string> unused;
    World world;
    GameObject& root = world.createObject("Root");
    GameObject& mid = world.createObject("Mid", &root.transform());
    GameObject& leaf = world.createObject("Leaf", &mid.transform());
    leaf.setTag("Player");
    leaf.addComponent<Plain>();
    root.addComponent<Recorder>(unused, "r");
    EXPECT_EQ(world.find("Leaf"), &leaf);
    EXPECT_EQ(world.find("Root/Mid/Leaf"), &leaf);
    EXPECT_EQ(world.find("Root/Nope"), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), &leaf);
    EXPECT_NE(root.getComponentInChildren<Plain>(), nullptr);
    EXPECT_NE(leaf.getComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(mid.getComponent<Plain>(), nullptr);
    // Switching off Mid hides Leaf as well, though Leaf itself was never deactivated, so both the
    // name search and the search from Root miss it.
    mid.setActive(false);
    EXPECT_EQ(world.find("Leaf"), nullptr) << "finding sees active objects only";
    EXPECT_EQ(root.getComponentInChildren<Plain>(), nullptr);
    EXPECT_NE(root.getComponentInChildren<Plain>(true), nullptr);
}

namespace {
struct Sealed final : Component {};
} // namespace

// A final type's search skips the walk while no component of the type exists: its count must follow
// every way one comes and goes (a lone component destroyed, a whole tree destroyed).
TEST(Objects, SearchesForAFinalTypeFollowItsComponentsComingAndGoing) {
    World world;
    EXPECT_EQ(world.findObjectOfType<Sealed>(), nullptr);
    GameObject& holder = world.createObject("Holder");
    GameObject& child = world.createObject("Child", &holder.transform());
    Sealed& lone = holder.addComponent<Sealed>();
    child.addComponent<Sealed>();
    EXPECT_EQ(world.findObjectsOfType<Sealed>().size(), 2u);
    world.destroy(lone);
    world.step(kFrame);
    EXPECT_EQ(world.findObjectsOfType<Sealed>().size(), 1u);
    world.destroy(holder);
    world.step(kFrame);
    EXPECT_EQ(world.findObjectOfType<Sealed>(), nullptr);
    GameObject& again = world.createObject("Again");
    // Switched off before the component is added, so a Sealed exists while no active object holds
    // one.
    again.setActive(false);
    again.addComponent<Sealed>();
    EXPECT_EQ(world.findObjectOfType<Sealed>(), nullptr) << "inactive objects are still skipped";
    EXPECT_NE(world.findObjectOfType<Sealed>(true), nullptr);
}
