/*
 * Checks that a transform's world pose agrees with its local values and those of its ancestors.
 * The first test works one parent and child through by hand; the second applies a table of changes
 * at different levels of a four-object setup and compares the cached pose with a matrix rebuilt
 * from the locals. Each change is run with the frame shortcuts on and off, in a new world each
 * time, and the two results must match bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/world.h"

using namespace sw;

TEST(Transforms, WorldAndLocalMathsThroughParents) {
    World world;
    GameObject& parent = world.createObject("P");
    GameObject& child = world.createObject("C", &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(Quat::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    const Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4f); // forward of a parent yawed 90 points to +x, scaled by 2
    EXPECT_NEAR(p.z, 0, 1e-4f);
    EXPECT_NEAR(child.transform().forward().x, 1, 1e-4f);
    child.transform().setParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 12, 1e-4f) << "reparenting keeps the world pose";
    // The child's own scale was never set, so the 2 comes from the former parent: keeping the
    // world pose moves the inherited scale into the local one.
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4f);
    child.transform().setPosition({NAN, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 12, 1e-4f) << "non-finite writes are refused";
}

namespace {

// The world matrix built from the locals up the chain, without any cache.
Mat4 chainFromLocals(const Transform& t) {
    const Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    // The parent stands on the left, so a point goes through the child's own matrix first and then
    // up through each ancestor's. A transform without a parent ends the recursion, its local
    // matrix being its world matrix.
    return t.parent() ? chainFromLocals(*t.parent()) * local : local;
}

} // namespace

TEST(Transforms, CachedWorldPoseFollowsEveryChangeAbove) {
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas capture nothing; the transforms
        // come in as arguments since each run builds new ones.
        void (*apply)(Transform& grand, Transform& parent, Transform& child, Transform& other);
    };
    const Case cases[] = {
        {"grandparent moves",
         [](Transform& g, Transform&, Transform&, Transform&) {
             g.setPosition({5, 1, -2});
         }},
        {"parent turns",
         [](Transform&, Transform& p, Transform&, Transform&) {
             p.rotate({0, 30, 10});
         }},
        {"parent scales",
         [](Transform&, Transform& p, Transform&, Transform&) {
             p.setLocalScale({2, 1, 3});
         }},
        {"child moves",
         [](Transform&, Transform&, Transform& c, Transform&) {
             c.translate({0, 0, 4});
         }},
        {"parent reparented",
         [](Transform&, Transform& p, Transform&, Transform& o) { p.setParent(&o, false); }},
        {"child reparented",
         [](Transform&, Transform&, Transform& c, Transform& o) { c.setParent(&o, false); }},
        {"child placed and turned in world space at once",
         [](Transform&, Transform&, Transform& c, Transform& o) {
             c.setPositionAndRotation({2, 3, 4}, o.rotation() * Quat::euler(10, 20, 30));
         }},
        {"child turned in world space to a rotation not of length 1",
         [](Transform&, Transform&, Transform& c, Transform&) {
             // The squares add up to 1.35, a length of about 1.16, so this case shows whether the
             // cached pose and the chain treat such a rotation alike.
             c.setRotation({0.1f, 0.7f, 0.2f, 0.9f});
         }},
        {"child turned in world space as another transform",
         [](Transform&, Transform&, Transform& c, Transform& o) { c.setRotation(o.rotation()); }},
    };
    struct Pose {
        Vec3 position;
        Quat rotation;
        Mat4 matrix;
    };
    for (const Case& k : cases) {
        // With the frame shortcuts on, position and rotation are cached apart from the matrix;
        // both ways give the same bits.
        Pose poses[2];
        for (const bool shortcuts : {true, false}) {
            SCOPED_TRACE(shortcuts ? "shortcuts on" : "shortcuts off");
            World world(WorldConfig{.frameShortcuts = shortcuts});
            Transform& grand = world.createObject("G").transform();
            Transform& parent = world.createObject("P", &grand).transform();
            Transform& child = world.createObject("C", &parent).transform();
            Transform& other = world.createObject("O").transform();
            // The top is turned and the levels below are offset, so a change applied in the wrong
            // space or order puts the child somewhere else.
            grand.setLocalRotation(Quat::euler(0, 45, 0));
            parent.setLocalPosition({1, 0, 2});
            child.setLocalPosition({0, 1, 1});
            other.setLocalPosition({-3, 0, 7});
            other.setLocalRotation(Quat::euler(0, -60, 0));
            (void)child.localToWorld(), (void)child.position(), (void)child.rotation(); // fill the caches
            // Without these reads the caches could still be empty when the change comes, and a
            // missing invalidation would go unnoticed.
            k.apply(grand, parent, child, other);
            const Mat4 expected = chainFromLocals(child);
            const Vec3 p = child.position(); // read before the matrix is asked for
            const Vec3 e = expected.transformPoint({0, 0, 0});
            EXPECT_NEAR(p.x, e.x, 1e-4f) << k.change;
            EXPECT_NEAR(p.y, e.y, 1e-4f) << k.change;
            EXPECT_NEAR(p.z, e.z, 1e-4f) << k.change;
            // The matrix can carry scale, as when the parent is scaled by 2, 1, 3, so its
            // direction is normalized before it is compared with forward().
            const Vec3 f = child.forward(), ef = expected.transformDirection({0, 0, 1}).normalized();
            EXPECT_NEAR(f.x, ef.x, 1e-4f) << k.change;
            EXPECT_NEAR(f.z, ef.z, 1e-4f) << k.change;
            // Compared byte by byte, which a different grouping of the same multiplications could
            // already fail through rounding.
            EXPECT_EQ(std::memcmp(child.localToWorld().data(), expected.data(), sizeof(float) * 16), 0)
                << k.change << ": the cached matrix is the one the chain gives";
            // Slot 0 keeps the run with shortcuts and slot 1 the run without, for comparison once
            // both worlds are gone.
            poses[shortcuts ? 0 : 1] = {p, child.rotation(), child.localToWorld()};
        }
        EXPECT_EQ(std::memcmp(&poses[0].position, &poses[1].position, sizeof(Vec3)), 0) << k.change;
        EXPECT_EQ(std::memcmp(&poses[0].rotation, &poses[1].rotation, sizeof(Quat)), 0) << k.change;
        EXPECT_EQ(std::memcmp(poses[0].matrix.data(), poses[1].matrix.data(), sizeof(float) * 16), 0)
            << k.change;
    }
}
