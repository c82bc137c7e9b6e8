// The scoring objects and HUD around the run's score: kills credited on trigger entry, the star
// row, the kill counter and its pulse, and the camera pulled back by the star level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "game/hud/boat_ui_kill_reference.h"
#include "game/hud/change_camera_based_on_star.h"
#include "game/hud/kill_count_ui_show.h"
#include "game/hud/star_register_on_touch.h"
#include "game/hud/star_view.h"
#include "game/player/camera_follow.h"
#include "tests/game/hud/hud_world.h"

namespace sw {
namespace {

// Both listeners append to one vector, which keeps the order across two separate events. Code that
// listens for points can then rely on the kill count being up to date.
TEST(StarRegisterOnTouch, ABodyEnteringTheTriggerCreditsOneKillBeforeThePoints) {
    test::HudWorld h("star-touch");
    GameObject& marked = h.world().createObject("Enemy");
    // Inactive while it is put together, so the component has its score asset and points before it
    // is first enabled.
    marked.setActive(false);
    marked.addComponent<SphereCollider>().setIsTrigger(true);
    auto& reg = marked.addComponent<StarRegisterOnTouch>();
    reg.starPointSo = h.score;
    reg.points = 5;
    marked.setActive(true);

    std::vector<std::string> order;
    h.score->onKillCurrentKillCountChange.addListener(
        ListenerKey::tagged(&h, 1), [&](int k) { order.push_back("kills " + std::to_string(k)); });
    h.score->onPointChange.addListener(ListenerKey::tagged(&h, 2),
                                       [&](int p) { order.push_back("points " + std::to_string(p)); });

    GameObject& boat = h.world().createObject("Rammer");
    boat.setActive(false);
    // Starts clear of the trigger at the origin and covers 10 units in the second simulated below,
    // from z -6 to about 4. It therefore enters the trigger once. Gravity is off so that it does
    // not drop below the line.
    boat.transform().setPosition({0, 0, -6});
    boat.addComponent<SphereCollider>().setRadius(1);
    Rigidbody& body = boat.addComponent<Rigidbody>();
    body.useGravity = false;
    boat.setActive(true);
    body.setVelocity({0, 0, 10});
    h.seconds(1.0f);

    EXPECT_EQ(order, (std::vector<std::string>{"kills 1", "points 5"}));
    EXPECT_EQ(h.score->killCount(), 1);
    EXPECT_EQ(h.score->points(), 5);
}

TEST(StarView, ShowsOneImagePerLevelAndFollowsTheLevel) {
    test::HudWorld h("star-view");
    GameObject& row = h.world().createObject("StarView", &h.canvas->transform());
    row.setActive(false);
    for (int i = 0; i < 5; ++i)
        h.world().createObject("Star" + std::to_string(i), &row.transform()).addComponent<Image>();
    row.addComponent<Image>(); // the row's own backdrop is not a star
    auto& view = row.addComponent<StarView>();
    view.starPointSo = h.score;
    // 35 lies between the thresholds 30 and 60, hence two stars. The view has to read the level
    // when it is enabled, as no change event follows.
    h.score->addPoints(35); // level 2 before the view is enabled
    // Runs before the row is activated, so the view already has its images when it first shows the
    // level.
    view.onLoaded();
    row.setActive(true);
    ASSERT_EQ(view.images.size(), 5u) << "filled from the images below, not its own";

    // Writes the row as text, one character per image in order, so a failure shows which stars are
    // lit.
    const auto shown = [&] {
        std::string s;
        for (auto& image : view.images)
            s += image->enabled() ? '*' : '.';
        return s;
    };
    EXPECT_EQ(shown(), "**...");
    // One call jumps from level 2 to level 4, so the third and fourth stars both have to light
    // from a single change.
    h.score->addPoints(70); // 105 points: level 4
    EXPECT_EQ(shown(), "****.");
    h.score->resetPointsAndKills();
    EXPECT_EQ(shown(), ".....");
    h.seconds(0.5f);
    EXPECT_EQ(view.images[0]->color, Color::white()) << "the blink ends on opaque white";
}

TEST(KillCountUIShow, ShowsTheRunsCountWheneverEnabledAndEveryNewCount) {
    test::HudWorld h("kill-label");
    h.score->addPoints(1);
    // Two calls make two kills: the count goes up by one per addPoints() call, whatever the number
    // of points. That is why addPoints(3) below moves the label from 2 to 3.
    h.score->addPoints(1);
    Text& text = h.label("KillCountLabel");
    auto& counter = text.gameObject().addComponent<KillCountUIShow>();
    counter.starPointSo = h.score;
    counter.killCountText.reset(&text);
    text.gameObject().setActive(true);
    EXPECT_EQ(text.text, "2") << "kills credited before enabling are shown";
    h.score->addPoints(3);
    EXPECT_EQ(text.text, "3");
    text.gameObject().setActive(false); // hidden at a death, shown again at the revive
    // Credited while the label is inactive. The label has to read the count again on enabling, or
    // it would still say 3.
    h.score->addPoints(1);
    text.gameObject().setActive(true);
    EXPECT_EQ(text.text, "4");
}

TEST(KillCountUIShow, ThePulseGrowsTheFontAndManyQuickKillsLeaveItAtItsBaseSize) {
    test::HudWorld h("kill-pulse");
    Text& text = h.label("KillCountLabel", 40);
    auto& counter = text.gameObject().addComponent<KillCountUIShow>();
    counter.starPointSo = h.score;
    counter.killCountText.reset(&text);
    // The pulse is 0.08 s up and 0.08 s back, 0.16 s in all. Font size 40 plus an increase of 10
    // therefore peaks at 50 after 0.08 s, which is when it is sampled below.
    counter.tweenSettings = test::HudWorld::pulse();
    counter.fontIncrease = 10;
    text.gameObject().setActive(true);

    h.score->addPoints(1);
    h.seconds(0.08f);
    EXPECT_NEAR(text.fontSize, 50, 0.5f) << "at the top of the pulse";
    // Kills one frame apart land in pulses that are still running. If a new pulse took the
    // current, enlarged size as its base, the font would creep upwards and never come back to 40.
    for (int i = 0; i < 20; ++i) {
        h.score->addPoints(1);
        h.frames(1);
    }
    h.seconds(0.5f);
    EXPECT_FLOAT_EQ(text.fontSize, 40);
    // One kill before the loop and twenty in it.
    EXPECT_EQ(text.text, "21");
}

// Unlike the live counter, this label reads the count once on enabling. The kill credited
// afterwards leaves it at 1.
TEST(BoatUIKillReference, ShowsTheCountWhenEnabledOnly) {
    test::HudWorld h("kill-static");
    h.score->addPoints(1);
    Text& text = h.label("Kills");
    auto& label = text.gameObject().addComponent<BoatUIKillReference>();
    label.starPointSo = h.score;
    label.text.reset(&text);
    text.gameObject().setActive(true);
    h.score->addPoints(1);
    EXPECT_EQ(text.text, "1");
}

// A camera with a resting distance of 60 and a star-driven change that takes one second. It is
// wired while inactive so that both components see their settings when first enabled. The tests'
// waits of 1.2 s outlast one full tween.
struct Rig {
    test::HudWorld h{"star-camera"};
    CameraFollow* follow = nullptr;
    ChangeCameraBasedOnStar* change = nullptr;
    GameObject* cam = nullptr;

    Rig() {
        cam = &h.world().createObject("MainCamera");
        cam->setActive(false);
        follow = &cam->addComponent<CameraFollow>();
        follow->target = h.target;
        follow->radius = 60;
        change = &cam->addComponent<ChangeCameraBasedOnStar>();
        change->starPointSo = h.score;
        change->cameraFollow.reset(follow);
        change->settings.duration = 1;
        cam->setActive(true);
    }
};

TEST(ChangeCameraBasedOnStar, EachLevelMovesTheRestingDistanceOnceAndTheRigKeepsIt) {
    Rig r;
    r.h.score->addPoints(10); // level 1
    r.h.seconds(1.2f);
    EXPECT_FLOAT_EQ(r.follow->defaultRadius, 61);
    EXPECT_FLOAT_EQ(r.follow->radius, 61) << "the rig's own per-frame reset keeps the new distance";
    // Three more enables at level 1. If each one added the level again, the distance would end at
    // 64.
    for (int i = 0; i < 3; ++i) {
        r.cam->setActive(false);
        r.cam->setActive(true);
    }
    r.h.frames(2);
    EXPECT_FLOAT_EQ(r.follow->radius, 61) << "enabling again does not add the level again";
}

TEST(ChangeCameraBasedOnStar, ARiseDuringARunningTweenKeepsTheRestOfThePreviousChange) {
    Rig r;
    r.h.score->addPoints(10); // level 1, tween to 61
    // Stops the first tween less than a third of the way from 60 to 61. The second rise has to add
    // what is left of the first as well as its own unit, or the camera would settle short of 62.
    r.h.seconds(0.3f);
    r.h.score->addPoints(20); // level 2 while the first tween runs
    r.h.seconds(1.2f);
    EXPECT_FLOAT_EQ(r.follow->defaultRadius, 62);
    // Dropping from level 2 to 0 has to take back both units in one change, ending on the original
    // 60.
    r.h.score->resetPointsAndKills();
    r.h.seconds(1.2f);
    EXPECT_FLOAT_EQ(r.follow->defaultRadius, 60);
}

} // namespace
} // namespace sw
