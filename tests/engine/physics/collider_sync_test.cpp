// With the frame shortcuts, the physics places again only the colliders their transforms told of a
// move (or a change of layer); these tests hold that to the walk over every collider.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"

namespace sw {
namespace {

constexpr float kFrame = 0.02f; // one physics step per frame

// Records every physics callback its object receives, into a log shared by the whole scene.
class SharedContactLog : public Component {
public:
    explicit SharedContactLog(std::vector<std::string>& lines) : lines_(&lines) {}
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override { note("hit", *c.collider); }

private:
    void note(const char* what, const Collider& other) {
        lines_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>* lines_;
};

// One small sea: a boat sailing with a trigger on a child, a buoy with a collider on its child, a
// loose rock, and a crate that is carried around; every frame the placed colliders and the
// callbacks are written down.
struct Sea {
    explicit Sea(bool shortcuts) : world(WorldConfig{.frameShortcuts = shortcuts}) {
        boat = &make("Boat", {0, 0, 0});
        body = &boat->addComponent<Rigidbody>();
        body->useGravity = false;
        body->setVelocity({3, 0, 0});
        colliders.push_back(&boat->addComponent<SphereCollider>());
        GameObject& bow = world.createObject("Bow", &boat->transform());
        bow.transform().setLocalPosition({0, 0, 1.5f});
        auto& bowSensor = bow.addComponent<SphereCollider>();
        bowSensor.setIsTrigger(true);
        colliders.push_back(&bowSensor);
        bow.addComponent<SharedContactLog>(lines);

        buoy = &make("Buoy", {6, 0, 0});
        GameObject& float_ = world.createObject("Float", &buoy->transform());
        float_.transform().setLocalPosition({0, 0, 1});
        colliders.push_back(&float_.addComponent<BoxCollider>());
        float_.addComponent<SharedContactLog>(lines);

        rock = &make("Rock", {12, 0, 1.5f});
        rockCollider = &rock->addComponent<SphereCollider>();
        colliders.push_back(rockCollider);
        rock->addComponent<SharedContactLog>(lines);

        crate = &make("Crate", {-5, 0, 0});
        crateCollider = &crate->addComponent<CapsuleCollider>();
        colliders.push_back(crateCollider);
        crate->addComponent<SharedContactLog>(lines);
    }
    GameObject& make(const std::string& name, Vec3 position) {
        GameObject& go = world.createObject(name);
        go.transform().setPosition(position);
        return go;
    }
    // Where every collider stands in the physics world, and whether it has a body.
    std::string placements() {
        std::string out;
        for (const Collider* c : colliders) {
            const ColliderDef* d = physics.physicsWorld().collider(c->colliderId());
            if (!d) {
                out += c->gameObject().name() + " -\n";
                continue;
            }
            const bool carried = physics.physicsWorld().bodyOf(c->colliderId()).valid();
            out += c->gameObject().name() + " " + std::to_string(d->position.x) + " " +
                   std::to_string(d->position.y) + " " + std::to_string(d->position.z) + " " +
                   std::to_string(d->rotation.y) + " r" + std::to_string(d->radius) + " h" +
                   std::to_string(d->halfExtents.x) + " l" + std::to_string(d->layer) +
                   (d->isTrigger ? " trigger" : "") + (carried ? " carried" : "") + "\n";
        }
        return out;
    }

    World world;
    PhysicsSystem physics{world};
    std::vector<std::string> lines;
    GameObject *boat, *buoy, *rock, *crate;
    Rigidbody* body;
    SphereCollider* rockCollider;
    CapsuleCollider* crateCollider;
    std::vector<Collider*> colliders;
};

// Each edit reaches a collider only through its transform, an ancestor, its layer, its body or
// its fields; after each, the colliders stand where the walk over every collider puts them, the
// same callbacks arrive, and a query right after the edit sees the collider where it now is.
TEST(ColliderSync, OnlyTheToldCollidersMoveAndTheyMoveAsAWalkOverAllWould) {
    struct Edit {
        const char* what;
        std::function<void(Sea&)> apply;
    };
    const std::vector<Edit> edits = {
        {"a parent moves its child's collider",
         [](Sea& s) {
             s.buoy->transform().setPosition({7, 0, 0.5f});
         }},
        {"a parent turns", [](Sea& s) { s.buoy->transform().setRotation(Quat::euler(0, 30, 0)); }},
        {"a parent grows",
         [](Sea& s) {
             s.buoy->transform().setLocalScale({2, 2, 2});
         }},
        {"a layer changes", [](Sea& s) { s.rock->setLayer(4); }},
        {"a field is written", [](Sea& s) { s.rockCollider->setRadius(1.5f); }},
        {"the crate is put on the boat",
         [](Sea& s) { s.crate->transform().setParent(&s.boat->transform(), false); }},
        {"the carried crate is moved on the boat",
         [](Sea& s) {
             s.crate->transform().setLocalPosition({0, 1, -1});
         }},
        {"the boat grows",
         [](Sea& s) {
             s.boat->transform().setLocalScale({1.5f, 1.5f, 1.5f});
         }},
        {"the boat is placed by code",
         [](Sea& s) {
             s.boat->transform().setPositionAndRotation({9, 0, 0}, Quat::euler(0, 90, 0));
         }},
        {"the crate is taken off", [](Sea& s) { s.crate->transform().setParent(nullptr); }},
        {"the rock is switched off", [](Sea& s) { s.rock->setActive(false); }},
        {"the rock moves while off",
         [](Sea& s) {
             s.rock->transform().setPosition({10, 0, 1});
         }},
        {"the rock is switched on", [](Sea& s) { s.rock->setActive(true); }},
        {"the boat loses its body", [](Sea& s) { s.body->setEnabled(false); }},
        {"the buoy's float changes layer",
         [](Sea& s) { s.buoy->transform().child(0)->gameObject().setLayer(2); }},
        {"the boat gets its body back", [](Sea& s) { s.body->setEnabled(true); }},
    };
    Sea told(true), walked(false);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            told.world.step(kFrame);
            walked.world.step(kFrame);
        }
    };
    frames(5);
    ASSERT_EQ(told.placements(), walked.placements());
    for (const Edit& e : edits) {
        e.apply(told);
        e.apply(walked);
        const auto hits = [](Sea& s) {
            return s.physics.overlapSphere(s.rock->transform().position(), 0.01f).size();
        };
        EXPECT_EQ(hits(told), hits(walked)) << e.what;
        frames(1);
        EXPECT_EQ(told.placements(), walked.placements()) << e.what;
        frames(20);
        EXPECT_EQ(told.placements(), walked.placements()) << e.what << ", 20 frames on";
        EXPECT_EQ(told.lines, walked.lines) << e.what;
    }
    EXPECT_FALSE(told.lines.empty()) << "the boat met something on its way";
}

} // namespace
} // namespace sw
