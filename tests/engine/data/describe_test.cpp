// A type's description that starts from its base's: the base's fields and operations come first,
// through every level, and reach the base part of the object wherever it sits in the derived one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/data.h"

using namespace sw;

namespace {

struct Hull {
    float strength = 1;
    void repair() { strength = 1; }
    static void describe(TypeBuilder<Hull>& t) {
        t.field("strength", &Hull::strength).operation("Repair", &Hull::repair);
    }
};

struct Cargo {
    int crates = 7; // first base: Hull sits after it
};

struct Ship : Cargo, Hull {
    int crew = 3;
    static void describe(TypeBuilder<Ship>& t) { t.base<Hull>().field("crew", &Ship::crew); }
};

struct Flagship : Ship {
    std::string flag = "blue";
    static void describe(TypeBuilder<Flagship>& t) { t.base<Ship>().field("flag", &Flagship::flag); }
};

TEST(Describe, ADerivedTypeStartsWithEverythingItsBasesDescribe) {
    TypeInfo info;
    TypeBuilder<Flagship> builder(info);
    Flagship::describe(builder);
    std::vector<std::string> names;
    for (const FieldInfo& f : info.fields)
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"strength", "crew", "flag"}));

    World world;
    Registry registry;
    Flagship ship;
    ship.strength = 0.25f;
    WriteContext out(world, registry);
    EXPECT_FLOAT_EQ(info.field("strength")->write(&ship, out).asNumber(), 0.25f);
    ReadContext in(world, registry, "ships.json");
    ASSERT_TRUE(info.field("strength")->read(DataValue(0.5), &ship, in));
    EXPECT_FLOAT_EQ(ship.strength, 0.5f);
    EXPECT_EQ(ship.crates, 7) << "the write reached the Hull part, not the first bytes";
    ASSERT_NE(info.operation("Repair"), nullptr);
    info.operation("Repair")->call(&ship, nullptr);
    EXPECT_FLOAT_EQ(ship.strength, 1);
}

} // namespace
