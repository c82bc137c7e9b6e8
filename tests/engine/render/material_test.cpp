// Material properties, per-renderer blocks, material blending and the blending of looks.
#include <gtest/gtest.h>

#include "engine/render/render.h"

namespace sw {
namespace {

// These tests cover how materials and looks store and mix values. Blending starts from the first
// material and moves only the values that both sides have, while looks are summed by weight on top
// of a neutral one. Expected numbers are plain linear mixes, so each can be worked out by hand
// from its inputs.
TEST(Material, BlendInterpolatesSharedNumbersAndColoursAndKeepsTheRestOfTheSource) {
    Material day;
    day.color = Color(1, 1, 1, 1);
    day.setFloat("_Glow", 0);
    day.setFloat("_OnlyDay", 7);
    day.setColor("_Tint", Color(1, 0, 0, 1));
    day.texture = "DayTexture";
    Material night = day;
    night.color = Color(0, 0, 0, 1);
    night.setFloat("_Glow", 10);
    night.setColor("_Tint", Color(0, 0, 1, 1));
    night.texture = "NightTexture";
    // Removal goes by position: _Glow was set first and _OnlyDay second, so changing the order of
    // the setFloat calls above would drop the wrong one.
    night.floats.erase(night.floats.begin() + 1); // drop _OnlyDay

    const Material half = Material::blend(day, night, 0.25f);
    // A quarter of the way from 1 to 0 is 0.75, and _Glow goes from 0 to 2.5 in the same way.
    EXPECT_FLOAT_EQ(half.color.r, 0.75f);
    EXPECT_FLOAT_EQ(half.getFloat("_Glow"), 2.5f);
    EXPECT_FLOAT_EQ(half.getFloat("_OnlyDay"), 7);
    EXPECT_FLOAT_EQ(half.getColor("_Tint").b, 0.25f);
    // A texture name cannot be mixed, so the source's is kept.
    EXPECT_EQ(half.texture, "DayTexture");
    EXPECT_FLOAT_EQ(Material::blend(day, night, 3).getFloat("_Glow"), 10); // clamped
}

TEST(Material, ColourPropertyIsTheMainColour) {
    Material m;
    // _Color is an alias for the color member, so both ways of reading must agree.
    m.setColor("_Color", Color::red());
    EXPECT_EQ(m.color, Color::red());
    EXPECT_EQ(m.getColor("_Color"), Color::red());
}

TEST(MaterialProperties, SetReplacesAndMissingReadsAsNothing) {
    MaterialProperties p;
    EXPECT_FALSE(p.getFloat("_Fill"));
    p.setFloat("_Fill", 0.5f);
    p.setFloat("_Fill", 0.25f);
    // Setting a name again overwrites its entry; a second entry would leave the old value to be
    // found first.
    EXPECT_EQ(p.floats.size(), 1u);
    EXPECT_FLOAT_EQ(*p.getFloat("_Fill"), 0.25f);
}

TEST(Looks, WeightsThatAddToOneCrossFadeAndLessLeavesTheRestNeutral) {
    Look day;
    day.exposure = 1.2f;
    Look night;
    night.exposure = 0.4f;
    night.tint = Color(0.5f, 0.5f, 1, 1);
    struct Case {
        float dayWeight, nightWeight, exposure;
    };
    // Weight missing from 1 goes to the neutral exposure of 1: a day weight of 0.5 alone gives 0.5
    // * 1.2 + 0.5 * 1 = 1.1, and no weight at all gives 1.
    for (const Case& c : {Case{1, 0, 1.2f}, Case{0, 1, 0.4f}, Case{0.5f, 0.5f, 0.8f}, Case{0.5f, 0, 1.1f},
                          Case{0, 0, 1.0f}}) {
        const Look l = blendLooks({{day, c.dayWeight}, {night, c.nightWeight}});
        EXPECT_NEAR(l.exposure, c.exposure, 1e-5f) << c.dayWeight << " " << c.nightWeight;
    }
    // The day look keeps the default tint, so red is 0.25 * 1 + 0.75 * 0.5 = 0.625.
    EXPECT_NEAR(blendLooks({{day, 0.25f}, {night, 0.75f}}).tint.r, 0.625f, 1e-5f);
}

} // namespace
} // namespace sw
