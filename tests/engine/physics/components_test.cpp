/*
 * Runs the physics components inside a live scene: objects get colliders and rigidbodies,
 * world.step drives the PhysicsSystem attached to the same world, and results are read back from
 * transforms, from the callbacks ContactLog gathers, and from queries and placed colliders. One
 * frame of kFrame is one physics step, so a number of frames is a number of steps. Some checks
 * step after an edit, while others query or read straight after it; leaving the step out is then
 * part of the test. The settings test stands apart: it feeds a scene's physics block to the
 * registered reader and looks at the outcome on the system.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/data/registry.h"
#include "engine/physics/physics.h"
#include "engine/runtime/runtime.h"

namespace sw {
namespace {

constexpr float kFrame = 0.02f; // one physics step per frame

// Records every physics callback its object receives.
class ContactLog : public Component {
public:
    void onTriggerEnter(Collider& other) override { lines.push_back("enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { lines.push_back("exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        lines.push_back("hit " + c.gameObject->name());
        collisions.push_back(c);
    }
    // Lines stand in order of arrival and name the other object, so comparing the whole list also
    // catches a repeated, missing or misordered callback.
    std::vector<std::string> lines;
    // Copies, since the reference handed to the callback need not outlive it. Entry n belongs to
    // the n-th "hit" line, not to the n-th line overall.
    std::vector<Collision> collisions;
};

class PhysicsComponentsTest : public ::testing::Test {
protected:
    GameObject& make(const std::string& name, Vec3 position) {
        GameObject& go = world.createObject(name);
        go.transform().setPosition(position);
        return go;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
    // Must stay declared before `physics`: members are built in this order and destroyed in
    // reverse, so the system is made from a finished world and goes before it.
    World world;
    PhysicsSystem physics{world};
};

TEST_F(PhysicsComponentsTest, TriggerCallbacksReachBothObjectsOncePerPair) {
    GameObject& coin = make("Coin", {3, 0, 0});
    coin.addComponent<SphereCollider>().setIsTrigger(true);
    ContactLog& coinLog = coin.addComponent<ContactLog>();
    GameObject& boat = make("Boat", {0, 0, 0});
    Rigidbody& rb = boat.addComponent<Rigidbody>();
    rb.isKinematic = true;
    boat.addComponent<BoxCollider>();
    ContactLog& boatLog = boat.addComponent<ContactLog>();
    // The boat covers 30 * 0.25 = 7.5 units, passing over the coin at x = 3 and ending 4.5 beyond
    // it, so both the entry and the exit fall within the run.
    for (int i = 0; i < 30; ++i) {
        boat.transform().translate({0.25f, 0, 0});
        frames(1);
    }
    EXPECT_EQ(coinLog.lines, (std::vector<std::string>{"enter Boat", "exit Boat"}));
    EXPECT_EQ(boatLog.lines, (std::vector<std::string>{"enter Coin", "exit Coin"}));
}

TEST_F(PhysicsComponentsTest, DeactivatingAMemberEndsThePairForTheOtherSide) {
    GameObject& zone = make("Zone", {0, 0, 0});
    zone.addComponent<BoxCollider>().setSize({4, 4, 4});
    ContactLog& zoneLog = zone.addComponent<ContactLog>();
    GameObject& pickup = make("Pickup", {0, 0, 0});
    // Without gravity the pickup stays inside the zone, so an exit can come from the deactivation
    // alone and not from falling out.
    pickup.addComponent<Rigidbody>().useGravity = false;
    pickup.addComponent<SphereCollider>().setIsTrigger(true);
    ContactLog& pickupLog = pickup.addComponent<ContactLog>();
    frames(2);
    pickup.setActive(false);
    frames(2);
    // Switching on again counts as a new meeting, which is why both logs hold a second "enter"
    // although nothing has moved.
    pickup.setActive(true);
    frames(2);
    EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"enter Pickup", "exit Pickup", "enter Pickup"}));
    // The deactivated side hears nothing while inactive.
    EXPECT_EQ(pickupLog.lines, (std::vector<std::string>{"enter Zone", "enter Zone"}));
}

TEST_F(PhysicsComponentsTest, ATransformDrivenBoatIsStoppedByAnIslandAndBothHearTheCrash) {
    GameObject& island = make("Island", {0, 0, 10});
    island.addComponent<BoxCollider>().setSize({6, 4, 6});
    ContactLog& islandLog = island.addComponent<ContactLog>();
    GameObject& boat = make("PlayerBoat", {0, 0, 0});
    Rigidbody& rb = boat.addComponent<Rigidbody>();
    rb.useGravity = false;
    rb.constraints = {FreezePositionY, FreezeRotation};
    boat.addComponent<BoxCollider>().setSize({1, 1, 2});
    ContactLog& boatLog = boat.addComponent<ContactLog>();
    // Unhindered, 60 moves of 0.225 would reach z = 13.5, beyond the island. Its near face is at
    // 10 - 3 = 7 and the boat's half length is 1, so they touch at z = 6, which the 27th move
    // passes (6.075). The moves after that keep pressing, yet must not log a second hit.
    for (int i = 0; i < 60; ++i) {
        boat.transform().translate({0, 0, 0.225f}, true);
        frames(1);
    }
    // Touching is at z = 6; the 0.3 of slack is a little more than the 0.225 a single move can
    // press in.
    EXPECT_LT(boat.transform().position().z, 6.3f);
    EXPECT_EQ(islandLog.lines, (std::vector<std::string>{"hit PlayerBoat"}));
    EXPECT_EQ(boatLog.lines, (std::vector<std::string>{"hit Island"}));
    // Each side's impulse pushes it away from the other; the island's, negated, bounces the boat.
    EXPECT_GT(islandLog.collisions[0].impulse.z, 0);
    EXPECT_LT(boatLog.collisions[0].impulse.z, 0);
    EXPECT_NEAR(boatLog.collisions[0].normal.z, -1, 1e-3f);
    // The island is a collider without a Rigidbody, so the boat's collision carries null here. A
    // callback has to check this field before using it.
    EXPECT_EQ(boatLog.collisions[0].rigidbody, nullptr);
    EXPECT_EQ(islandLog.collisions[0].rigidbody, &rb);
    rb.addForce(-islandLog.collisions[0].impulse, ForceMode::Impulse);
    // Taken after the impulse is given but before the step, because it is the step that turns the
    // impulse into motion.
    const float before = boat.transform().position().z;
    frames(1);
    EXPECT_LT(boat.transform().position().z, before);
}

TEST_F(PhysicsComponentsTest, BodiesMoveTheirTransformAndCarryChildColliders) {
    GameObject& ball = make("Ball", {0, 5, 0});
    ball.addComponent<Rigidbody>();
    GameObject& child = world.createObject("Hull", &ball.transform());
    child.transform().setLocalPosition({0, -1, 0});
    child.addComponent<SphereCollider>().setRadius(0.5f);
    GameObject& ground = make("Ground", {0, -1, 0});
    ground.addComponent<BoxCollider>().setSize({40, 2, 40});
    ContactLog& groundLog = ground.addComponent<ContactLog>();
    // 150 frames are 3 seconds. The child's sphere starts with its lowest point at 5 - 1 - 0.5 =
    // 3.5, and has that far to fall before it settles.
    frames(150);
    // The child's sphere rests on the ground (top at 0): the body sits 1.5 above it.
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.03f);
    // The collision names the object that holds the collider, the child, and not the parent that
    // holds the body. The parent is reached through attachedRigidbody.
    EXPECT_EQ(groundLog.lines, (std::vector<std::string>{"hit Hull"}));
    ASSERT_EQ(child.getComponent<SphereCollider>()->attachedRigidbody(), ball.getComponent<Rigidbody>());
}

TEST_F(PhysicsComponentsTest, QueriesAnswerWithComponents) {
    GameObject& rock = make("Rock", {0, 0, 20});
    rock.setLayer(3);
    rock.addComponent<CapsuleCollider>().setDirection(0);
    // No frame has run yet, so the query itself has to see colliders that were just added. The
    // mask has one bit per layer: 1 << 3 accepts the rock, and 1 << 4 below passes it by.
    const std::optional<PhysicsHit> hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 40, 1u << 3);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, rock.getComponent<CapsuleCollider>());
    // The ray meets the side of the capsule, one radius of 0.5 before its centre at 20.
    EXPECT_NEAR(hit->distance, 19.5f, 1e-4f);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 40, 1u << 4).has_value());
    // The capsule lies along x, 2 long: its end cap reaches x = 1.
    EXPECT_EQ(physics.overlapSphere({1.2f, 0, 20}, 0.3f).size(), 1u);
    // The same probe turned upwards finds nothing: the side is only 0.5 from the axis, leaving a
    // gap of 0.7 against the probe's 0.3. Along x the gap to the end cap is 0.2, which the probe
    // bridges. Together they tell the direction of the capsule apart from its size.
    EXPECT_TRUE(physics.overlapSphere({0, 1.2f, 20}, 0.3f).empty());
    // Again no step follows: a moved transform has to show in the very next query.
    rock.transform().setPosition({0, 0, 30});
    EXPECT_NEAR(physics.raycast({0, 0, 0}, {0, 0, 1}, 40)->distance, 29.5f, 1e-4f);
}

TEST(PhysicsSettings, SceneBlockSetsGravityAndTheLayerMatrix) {
    World world;
    // Has to exist before a block is read: the reader is given only the world, and its effect is
    // then looked up on this system.
    PhysicsSystem physics(world);
    Registry registry;
    registerEngineTypes(registry);
    const SceneSettingsReader* reader = registry.sceneSettings("physics");
    ASSERT_NE(reader, nullptr);
    // Parses the text, runs the reader on it and returns the reader's verdict. `error` is
    // overwritten on every call, with the first error or with nothing, so a message from an
    // earlier block can't satisfy a later check.
    auto read = [&](std::string_view text, std::string& error) {
        DataValue v;
        std::string parseError;
        EXPECT_TRUE(DataValue::parse(text, v, parseError)) << parseError;
        ReadContext ctx(world, registry, "scene.json");
        const bool ok = (*reader)(v, world, ctx);
        error = ctx.failed() ? ctx.firstError() : "";
        return ok;
    };
    std::string error;
    ASSERT_TRUE(read(R"({"gravity": [0, -20, 0], "ignoreLayerCollisions": [["Coin", "Enemy"]]})", error))
        << error;
    const int coin = world.layers().find("Coin"), enemy = world.layers().find("Enemy");
    EXPECT_FALSE(physics.layersCollide(coin, enemy));
    EXPECT_TRUE(physics.layersCollide(coin, coin));
    EXPECT_EQ(physics.gravity(), Vec3(0, -20, 0));
    // A later scene's block starts from a full matrix.
    ASSERT_TRUE(read(R"({"ignoreLayerCollisions": []})", error));
    // The pair ignored by the first block collides again, though the second block never mentions
    // it.
    EXPECT_TRUE(physics.layersCollide(coin, enemy));
    // An unknown key is refused rather than skipped, and the message has to quote it so a
    // misspelling can be found.
    EXPECT_FALSE(read(R"({"gravty": [0, 1, 0]})", error));
    EXPECT_NE(error.find("gravty"), std::string::npos);
    // An entry must name two layers. The message has to carry the file name that was given to the
    // ReadContext.
    EXPECT_FALSE(read(R"({"ignoreLayerCollisions": [["Coin"]]})", error));
    EXPECT_NE(error.find("scene.json"), std::string::npos);
}

// Scenery that never moves is not placed again each step, but a field written by code still
// reaches the physics world at the next step.
TEST_F(PhysicsComponentsTest, UnmovedColliderFollowsItsFieldChanges) {
    GameObject& rock = make("Rock", {4, 0, 0});
    SphereCollider& sphere = rock.addComponent<SphereCollider>();
    frames(2);
    // Copies the definition out, so a check never holds a pointer into the world's storage across
    // a step. It dereferences without looking, which is why the null check below comes before the
    // first use.
    auto placed = [&] { return *physics.physicsWorld().collider(sphere.colliderId()); };
    ASSERT_NE(physics.physicsWorld().collider(sphere.colliderId()), nullptr);
    // One field to write and the way to recognise it in the physics world. Plain function pointers
    // are enough because the lambdas capture nothing.
    struct Case {
        const char* field;
        void (*change)(SphereCollider&);
        bool (*seen)(const ColliderDef&);
    };
    const Case cases[] = {
        {"radius", [](SphereCollider& c) { c.setRadius(2); },
         [](const ColliderDef& d) { return d.radius == 2; }},
        {"isTrigger", [](SphereCollider& c) { c.setIsTrigger(true); },
         [](const ColliderDef& d) { return d.isTrigger; }},
        {"center",
         [](SphereCollider& c) {
             c.setCenter({0, 1, 0});
         },
         [](const ColliderDef& d) { return d.position == Vec3(4, 1, 0); }},
        {"friction", [](SphereCollider& c) { c.setFriction(0.1f); },
         [](const ColliderDef& d) { return d.friction == 0.1f; }},
        {"layer", [](SphereCollider& c) { c.gameObject().setLayer(3); },
         [](const ColliderDef& d) { return d.layer == 3; }},
    };
    // The changes pile up on the same sphere. Its centre offset of (0, 1, 0) is therefore still in
    // force after the loop, and moving the rock to x = -1 places the collider at (-1, 1, 0).
    for (const Case& k : cases) {
        k.change(sphere);
        frames(1);
        EXPECT_TRUE(k.seen(placed())) << k.field;
    }
    rock.transform().setPosition({-1, 0, 0});
    frames(1);
    EXPECT_EQ(placed().position, Vec3(-1, 1, 0)) << "and a move still places it";

    // A collider that moves with its body every step follows a written field too, and a query
    // right after the write sees it.
    GameObject& boat = make("Boat", {0, 0, 10});
    Rigidbody& body = boat.addComponent<Rigidbody>();
    body.useGravity = false;
    body.setVelocity({2, 0, 0});
    SphereCollider& hull = boat.addComponent<SphereCollider>();
    frames(3);
    hull.setRadius(3);
    frames(1);
    EXPECT_EQ(physics.physicsWorld().collider(hull.colliderId())->radius, 3);
    // No step after this write. The probe below spans z offsets 3.7 to 3.9 from the boat, out of
    // reach of the old radius 3 and inside the new 4, so it finds the hull only if the query picks
    // up the write.
    hull.setRadius(4);
    ASSERT_EQ(physics.overlapSphere(boat.transform().position() + Vec3{0, 0, 3.8f}, 0.1f).size(), 1u);
}

} // namespace
} // namespace sw

namespace sw {
namespace {

// A body found once stays the component's own while a crowd of others is made (the world's list of
// bodies grows and moves) and after its object is switched off and on (a new body).
TEST_F(PhysicsComponentsTest, ARigidbodyKeepsItsOwnBodyWhileOthersComeAndGo) {
    GameObject& boat = make("Boat", {1, 0, 0});
    Rigidbody& rb = boat.addComponent<Rigidbody>();
    rb.useGravity = false;
    frames(1);
    ASSERT_NE(rb.body(), nullptr);
    rb.setVelocity({1, 0, 0});
    std::vector<GameObject*> crowd;
    // These have bodies but no colliders, so they can't touch the boat or change its velocity,
    // whatever their place.
    for (int i = 0; i < 100; ++i) {
        crowd.push_back(&make("Other", {0, 0, float(i) * 3}));
        crowd.back()->addComponent<Rigidbody>().useGravity = false;
    }
    frames(1);
    EXPECT_EQ(rb.velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(rb.body()->position(), boat.transform().position());
    boat.setActive(false);
    // The body is gone as soon as the object is switched off, without a step. Code that keeps a
    // Rigidbody has to expect null here.
    EXPECT_EQ(rb.body(), nullptr);
    boat.setActive(true);
    frames(1);
    ASSERT_NE(rb.body(), nullptr);
    EXPECT_EQ(rb.body()->position(), boat.transform().position());
    // The boat's body must also be found again after a hundred others are removed around it, and
    // with no step in between.
    for (GameObject* g : crowd)
        g->setActive(false);
    EXPECT_EQ(rb.body()->position(), boat.transform().position());
}

TEST_F(PhysicsComponentsTest, RigidbodySettersAndForcesRefuseNonFiniteValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vec3 bad{nan, 0, 0}, inf{0, std::numeric_limits<float>::infinity(), 0};
    for (const bool stepped : {false, true}) { // before the body exists, and after
        GameObject& go = make(stepped ? "Stepped" : "New", {0, 0, 0});
        Rigidbody& rb = go.addComponent<Rigidbody>();
        rb.useGravity = false;
        if (stepped) frames(2);
        // A good value goes in first, so the checks can tell a refused write, which leaves 1 in
        // place, from one that resets the velocity.
        rb.setVelocity({1, 0, 0});
        rb.setVelocity(bad);
        rb.setAngularVelocity(inf);
        rb.addForce(bad, ForceMode::Impulse);
        rb.addForce(inf, ForceMode::VelocityChange);
        rb.addTorque(bad, ForceMode::VelocityChange);
        // Here the force is finite and the point is not; one bad argument is enough for the whole
        // call to be refused.
        rb.addForceAtPosition({1, 0, 0}, bad, ForceMode::Impulse);
        rb.movePosition(inf);
        // Anything that slipped through would spread during these steps from velocity into
        // position, since arithmetic on NaN gives NaN.
        frames(2);
        EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f) << go.name();
        EXPECT_EQ(rb.angularVelocity(), Vec3::zero()) << go.name();
        EXPECT_TRUE(go.transform().position().isFinite()) << go.name();
    }
}

} // namespace
} // namespace sw
