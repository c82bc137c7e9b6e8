#include <gtest/gtest.h>

#include <cmath>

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
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4f);
    child.transform().setPosition({NAN, 0, 0});
    EXPECT_NEAR(child.transform().position().x, 12, 1e-4f) << "non-finite writes are refused";
}
