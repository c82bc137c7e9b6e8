// The captain's portrait: sad on hits (wounded at half health or less), happy on heals, back to
// the resting face after 3.5 s, the "IsHappy" bool, the boy or girl pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/single_instance.h"
#include "game/data/key_manager.h"
#include "game/hud/player_expression.h"
#include "game/save/save_data.h"
#include "tests/game/hud/hud_world.h"

namespace sw {
namespace {

// A portrait wired by hand in a HUD world, with pictures named so that a test can tell them apart:
// b or g for the boy or girl, then letters for the face.
struct Captain {
    test::HudWorld h{"captain"};
    PlayerExpression* face = nullptr;
    Animator* animator = nullptr;

    // The girl is chosen unless a fresh save is asked for.
    explicit Captain(bool freshSave = false) {
        // The data file must exist before the asset "Faces" is asked for further down.
        h.w.write("data/Faces.json", faces());
        // Stored before the portrait becomes active, so the choice is there when it first picks a
        // picture. A fresh save leaves the key unset.
        if (!freshSave) SaveData::setBool(h.world(), KeyManager::IsBoy, false);
        GameObject& o = h.world().createObject("CaptainPortrait", &h.canvas->transform());
        // Inactive until the pictures, image, animator and health are all set, so the component
        // does not start with empty references.
        o.setActive(false);
        Image& image = o.addComponent<Image>();
        animator = &o.addComponent<Animator>();
        animator->controller.parameters.push_back({"IsHappy", ParameterType::Bool});
        face = &o.addComponent<PlayerExpression>();
        face->playerExpressions = h.world().asset<SOPlayerExpressions>("Faces");
        face->expressionHolder.reset(&image);
        face->animator.reset(animator);
        face->healthSo = h.health;
        o.setActive(true);
        h.frames(1);
    }
    static const char* faces();
    // Reads the picture on the image itself, not the component's stored expression, because the
    // two can differ.
    std::string shown() const { return face->expressionHolder->sprite; }
    // Turns a wanted health into a damage amount: from 100, hitTo(80) deals 20. The value has to
    // be below the current health for this to be a hit.
    void hitTo(float value) { h.health->takeDamage(h.health->current - value); }
};

// The girl's happy and sad faces come in the other order than the boy's, so a lookup by list
// position instead of by expression would show the wrong one. The boy has just the neutral faces,
// which are all his tests need.
const char* Captain::faces() {
    return R"({ "type": "SOPlayerExpressions", "fields": {
        "boyExpressions": [ { "expression": "Neutral", "sprite": "b/N" }, { "expression": "Neutral_Sad", "sprite": "b/NS" },
                            { "expression": "Neutral_Happy", "sprite": "b/NH" } ],
        "girlExpressions": [ { "expression": "Neutral", "sprite": "g/N" }, { "expression": "Neutral_Happy", "sprite": "g/NH" },
                             { "expression": "Neutral_Sad", "sprite": "g/NS" }, { "expression": "Wounded", "sprite": "g/W" },
                             { "expression": "Wounded_Happy", "sprite": "g/WH" }, { "expression": "Wounded_Sad", "sprite": "g/WS" },
                             { "expression": "Crying", "sprite": "g/C" } ] } })";
}

TEST(PlayerExpression, AHitShowsTheSadFaceAndRestsOnNeutralOrWoundedByTheHealthLeft) {
    const struct {
        float left;
        const char* sad;
        // 50 and 51 sit on either side of the limit: exactly half already counts as wounded, one
        // point more does not.
        const char* rest;
    } cases[] = {{50, "g/WS", "g/W"}, {51, "g/NS", "g/N"}, {10, "g/WS", "g/W"}};
    for (const auto& c : cases) {
        Captain k;
        EXPECT_EQ(k.shown(), "g/N") << "the girl, as chosen";
        k.hitTo(c.left);
        EXPECT_EQ(k.shown(), c.sad) << c.left;
        EXPECT_FALSE(k.animator->getBool("IsHappy"));
        // 3.4 s and then 0.2 s more put the two checks on either side of the 3.5 s a face stays
        // up.
        k.h.seconds(3.4f);
        EXPECT_EQ(k.shown(), c.sad) << c.left << ": still up at 3.4 s";
        k.h.seconds(0.2f);
        EXPECT_EQ(k.shown(), c.rest) << c.left;
    }
}

TEST(PlayerExpression, AFreshSaveShowsTheBoyTheOptionsMenuHighlights) {
    Captain k(true);
    EXPECT_EQ(k.shown(), "b/N");
    k.hitTo(80);
    EXPECT_EQ(k.shown(), "b/NS");
}

TEST(PlayerExpression, AHealWhileWoundedIsTheWoundedHappyFaceAndRestsWounded) {
    Captain k;
    k.hitTo(40);
    // Longer than 3.5 s, so the sad face is over before the heal. The heal to 45 is still under
    // half, which is why the happy face is the wounded one.
    k.h.seconds(4);
    k.h.health->heal(5);
    EXPECT_EQ(k.shown(), "g/WH");
    EXPECT_TRUE(k.animator->getBool("IsHappy"));
    k.h.seconds(4);
    EXPECT_EQ(k.shown(), "g/W");
    EXPECT_FALSE(k.animator->getBool("IsHappy"));
}

TEST(PlayerExpression, AHitSoonAfterAHealChangesBackOnTheFirstFacesTimer) {
    Captain k;
    k.hitTo(90);
    k.h.seconds(4);
    k.h.health->heal(5);
    k.h.seconds(3);
    k.hitTo(80);
    EXPECT_EQ(k.shown(), "g/NS");
    // Now 3.6 s after the heal but just 0.6 s after the hit. The sad face goes already, so the hit
    // changed the picture without restarting the running timer.
    k.h.seconds(0.6f);
    EXPECT_EQ(k.shown(), "g/N");
}

TEST(PlayerExpression, SwitchingToTheBoyRedrawsTheFaceThatIsUp) {
    Captain k;
    k.hitTo(80);
    k.face->setBoy();
    // The same expression in the other set: the switch keeps the sad face and changes whose it is.
    // It also stores the choice, as the next line checks.
    EXPECT_EQ(k.shown(), "b/NS");
    EXPECT_TRUE(SaveData::getBool(k.h.world(), KeyManager::IsBoy, false));
    k.face->setGirl();
    EXPECT_EQ(k.shown(), "g/NS");
}

TEST(PlayerExpression, TheInstanceIsTheWorldsAndEmptiesWhenThePortraitGoes) {
    Captain k;
    EXPECT_EQ(PlayerExpression::instance(k.h.world()), k.face);
    k.h.world().destroy(k.face->gameObject());
    k.h.frames(1);
    EXPECT_EQ(PlayerExpression::instance(k.h.world()), nullptr);
}

TEST(PlayerExpression, ARestingRequestWhileAFaceIsUpDrawsTheRestingFace) {
    Captain k;
    k.face->setExpression(ExpressionsEnum::Neutral_Happy); // stored, nothing shown
    k.face->showHappy();
    // Written straight to the field, so the picture stays the happy one until showNeutral() draws.
    // No time passes in this test, so the resting face cannot come from the timer.
    k.face->currentExpression = ExpressionsEnum::Neutral;
    k.face->showNeutral();
    EXPECT_EQ(k.shown(), "g/N");
}

} // namespace
} // namespace sw
