// The player's health bindings: the start fill, the repair indicator, one game-over hand-off per
// death (with the haptic setting honoured), the shield look and sounds, the heart bar with its
// trail, the world bar, and the once-only explosion of a hazard.
#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "game/combat/damage.h"
#include "game/combat/durability_bar.h"
#include "game/combat/durability_bar_ui.h"
#include "game/combat/game_over_receiver.h"
#include "game/combat/health_reference.h"
#include "game/combat/shield_activator.h"
#include "game/save/save_data.h"
#include "game/world/script_able_pool.h"
#include "tests/game/combat/combat_world.h"

namespace sw {
namespace {

using test::CombatWorld;

// Stands in for the game-over screen: counts its openings and keeps the revive action.
struct FakeGameOver : Component, GameOverReceiver {
    // Static because the screen is created from a template and the test never holds the instance.
    // The values outlive each test, so Binding resets the count and the action before use.
    static inline int opened = 0;
    static inline float window = 0;
    static inline std::function<void()> revive;
    void gameOver(float reviveWindowSeconds, std::function<void()> action) override {
        ++opened;
        window = reviveWindowSeconds;
        revive = std::move(action);
    }
};

// A boat whose HealthReference has everything a game-over hand-off needs: a registered screen
// type, its template file, the canvas and the repair indicator. The last frame lets the binding
// fill the health, so tests start at 100.
struct Binding : CombatWorld {
    HealthReference* ref = nullptr;
    GameObject* indicator = nullptr;

    explicit Binding(const std::string& name) : CombatWorld(name) {
        FakeGameOver::opened = 0;
        FakeGameOver::revive = nullptr;
        // The type must be registered under the name used in the template, or the screen could not
        // be built from the file.
        w.registry.component<FakeGameOver>("FakeGameOver");
        w.write("templates/GameOverScreen.json",
                R"({ "name": "GameOverScreen", "components": [{ "type": "FakeGameOver" }] })");
        world().createObject("InGameUICanvas");
        indicator = &world().createObject("RepairIndicator");
        indicator->setActive(false);
        boat->setActive(false); // fields first, then the enable hook
        ref = &boat->addComponent<HealthReference>();
        ref->healthSo = health;
        ref->healthBar.reset(indicator);
        ref->gameOverTemplate = {"GameOverScreen"};
        boat->setActive(true);
        frames(1);
    }
};

TEST(HealthBinding, TheFirstFrameFillsTheHealth) {
    CombatWorld c("binding-fill");
    // Starts well below full, so the 100 seen afterwards can only come from the fill on the first
    // frame.
    c.health->setCurrent(40);
    c.boat->addComponent<HealthReference>().healthSo = c.health;
    c.frames(1);
    EXPECT_EQ(c.health->getCurrent(), 100);
}

TEST(HealthBinding, TheRepairIndicatorShowsForOneSecondAfterAHealShortOfFull) {
    // 40 + 20 ends at 60, short of full, so the indicator shows. 95 + 10 is capped at 100, so
    // there is nothing left to repair and it stays hidden and silent.
    struct Case {
        float from, heal;
        bool shown;
    };
    for (const Case& k : {Case{40, 20, true}, Case{95, 10, false}}) {
        Binding b("binding-repair");
        b.health->setCurrent(k.from);
        b.health->heal(k.heal);
        EXPECT_EQ(b.indicator->activeSelf(), k.shown) << k.from << " + " << k.heal;
        EXPECT_EQ(b.sounds("Reparing"), k.shown ? 1 : 0);
        // 57 frames keep the indicator just inside its second; the 6 frames after them take it to
        // 63, past the 60 that make up one second.
        b.seconds(0.95f);
        EXPECT_EQ(b.indicator->activeSelf(), k.shown);
        b.seconds(0.1f);
        EXPECT_FALSE(b.indicator->activeSelf());
    }
}

TEST(HealthBinding, OneDeathGivesOneHandOffUntilTheHealthRisesAgain) {
    Binding b("binding-death");
    // More damage than there is health still counts as one death.
    b.ref->takeDamage(150);
    EXPECT_EQ(FakeGameOver::opened, 1);
    EXPECT_EQ(FakeGameOver::window, 5);
    for (int i = 0; i < 3; ++i)
        b.ref->takeDamage(10); // hits on the empty health raise onZero again
    // Damage over time on an empty health is a second way to reach zero again, and it must not
    // open another screen either.
    b.health->takeDamageOverTime(10, 1, 0.25f, 0);
    b.seconds(2);
    EXPECT_EQ(FakeGameOver::opened, 1);
    EXPECT_EQ(b.haptics.names(), (std::vector<std::string>{"heavy"}));

    // Calling an empty std::function throws, so the test stops here if no action was handed over.
    ASSERT_TRUE(FakeGameOver::revive);
    FakeGameOver::revive();
    EXPECT_EQ(b.health->getCurrent(), 100);
    EXPECT_FALSE(b.indicator->activeSelf()) << "a revive ends at full: no repair indicator";
    b.seconds(3.1f); // past the revive's immunity
    // The revive raised the health from zero, and that rise is what allows the next death to hand
    // off again.
    b.ref->takeDamage(100);
    EXPECT_EQ(FakeGameOver::opened, 2) << "the next death hands off again";
    // This is the action from the second hand-off. It is called like the first but must leave the
    // health at 0.
    FakeGameOver::revive();
    EXPECT_EQ(b.health->getCurrent(), 0) << "one revive per run";
}

TEST(HealthBinding, WithVibrationOffTheHandOffHasNoPulse) {
    Binding b("binding-haptics");
    // The setting is written before the death, because the hand-off is the moment at which the
    // pulse is given or held back.
    SaveData::setBool(b.world(), "IsHapticOn", false);
    b.ref->takeDamage(100);
    EXPECT_EQ(FakeGameOver::opened, 1);
    EXPECT_TRUE(b.haptics.pulses().empty());
}

TEST(HealthBinding, AMissingCanvasIsReportedNotFatal) {
    CombatWorld c("binding-nocanvas");
    c.boat->setActive(false);
    auto& ref = c.boat->addComponent<HealthReference>();
    ref.healthSo = c.health;
    // No template of this name is written, yet the test only asks that the log names the canvas,
    // which is what this scene lacks.
    ref.gameOverTemplate = {"Anything"};
    c.boat->setActive(true);
    c.frames(1);
    ref.takeDamage(100);
    EXPECT_TRUE(c.world().log().contains("InGameUICanvas"));
}

// The shield display and the heart bar both listen to the same health asset, so one change must
// reach both. Each component is added while its object is inactive and gets its fields before
// activation.
struct Hud : CombatWorld {
    GameObject* bubble = nullptr;
    Image* hearts = nullptr;
    Image* trail = nullptr;
    explicit Hud(const std::string& name) : CombatWorld(name) {
        bubble = &world().createObject("ShieldBubble");
        bubble->setActive(false);
        // The activator sits on its own object, which stays active while the bubble it controls is
        // switched on and off.
        GameObject& holder = world().createObject("Shield");
        holder.setActive(false);
        auto& shield = holder.addComponent<ShieldActivator>();
        shield.healthSo = health;
        shield.shieldFx.reset(bubble);
        holder.setActive(true);
        GameObject& bar = world().createObject("Hearts");
        hearts = &bar.addComponent<Image>();
        hearts->sprite = "heart/bar";
        trail = &world().createObject("Trail").addComponent<Image>();
        bar.setActive(false);
        // The hearts field is left unset on purpose: the bar has to find the Image on its own
        // object, which a test checks.
        auto& ui = bar.addComponent<DurabilityBarUI>();
        ui.durabilitySo = health;
        ui.whiteFx.reset(trail);
        ui.heartImage = "heart/bar";
        ui.heartImageOnImmune = "heart/bar_shield";
        bar.setActive(true);
        frames(1);
    }
};

TEST(HealthHud, AShieldShowsTheBubbleTheShieldHeartsAndOneSoundAndLogLinePerChange) {
    Hud h("hud-shield");
    h.health->immuneFor(5);
    // No frame runs between the call and these checks, so the bubble and the hearts must react
    // within immuneFor itself.
    EXPECT_TRUE(h.bubble->activeSelf());
    EXPECT_EQ(h.hearts->sprite, "heart/bar_shield");
    // 303 frames, three more than the 300 that make up the shield's 5 s.
    h.seconds(5.05f);
    EXPECT_FALSE(h.bubble->activeSelf());
    EXPECT_EQ(h.hearts->sprite, "heart/bar");
    EXPECT_EQ(h.sounds("ShieldUpSound"), 1);
    EXPECT_EQ(h.sounds("ShieldDownSound"), 1);
    EXPECT_EQ(h.logLines("DamagePermissionChanged False"), 1);
    EXPECT_EQ(h.logLines("DamagePermissionChanged True"), 1);
}

TEST(HealthHud, TheHeartsDropAtOnceAndTheTrailFollowsWithinAThirdOfASecond) {
    Hud h("hud-hearts");
    EXPECT_EQ(h.hearts->gameObject().getComponent<DurabilityBarUI>()->hearts.get(), h.hearts)
        << "the hearts come from the same object";
    h.health->takeDamage(70);
    // 100 - 70 leaves 30 of 100. The hearts show it before any frame has run, while the trail
    // needs frames to catch up.
    EXPECT_FLOAT_EQ(h.hearts->fillAmount, 0.3f);
    h.frames(2);
    EXPECT_GT(h.trail->fillAmount, 0.3f);
    EXPECT_LT(h.trail->fillAmount, 1.0f);
    // 18 frames on top of the 2 above make 20, exactly a third of a second, by which time the
    // trail must have arrived.
    h.seconds(0.3f);
    EXPECT_FLOAT_EQ(h.trail->fillAmount, 0.3f);
}

TEST(WorldBar, OnlyRisesUpdateItAndItShowsBelowItsThreshold) {
    CombatWorld c("world-bar");
    GameObject& object = c.world().createObject("Bar");
    object.setActive(false);
    auto& mesh = object.addComponent<MeshRenderer>();
    auto& bar = object.addComponent<DurabilityBar>();
    bar.durabilitySo = c.health;
    object.setActive(true);
    // The renderer was never assigned; the bar picks it up from its own object on activation.
    EXPECT_EQ(bar.meshRenderer.get(), &mesh);
    EXPECT_FALSE(mesh.enabled()) << "full: hidden";
    c.health->takeDamage(70);
    EXPECT_EQ(bar.fill, 1) << "a hit leaves the bar alone";
    // The health goes from 30 to 50, and only this rise brings the bar up to date, at 50 / 100 =
    // 0.5. The earlier drop to 30 never shows in the fill.
    c.health->heal(20);
    EXPECT_FLOAT_EQ(bar.fill, 0.5f);
    EXPECT_TRUE(mesh.enabled());
    EXPECT_FLOAT_EQ(*mesh.propertyBlock().getFloat("_Fill"), 0.5f);
    const Quat before = object.transform().rotation();
    c.frames(2); // no camera in this scene: the bar does not turn
    EXPECT_EQ(object.transform().rotation(), before);

    GameObject& camera = c.world().createObject("MainCamera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 10, -10});
    c.frames(1);
    const Vec3 facing = object.transform().rotation() * Vec3::forward();
    // The bar's forward points away from the camera, along the line of sight: from (0, 10, -10) to
    // the origin is (0, -10, 10). A dot product within 1e-4 of 1 allows less than one degree of
    // error.
    EXPECT_NEAR(Vec3::dot(facing, Vec3{0, -10, 10}.normalized()), 1, 1e-4);
    // It keeps facing the camera whichever of the two moves, and a turn from outside is undone.
    const struct {
        const char* change;
        void (*apply)(Transform& barPose, Transform& cameraPose);
    } moves[] = {
        {"camera moved",
         [](Transform&, Transform& cam) {
             cam.setPosition({8, 4, -6});
         }},
        {"camera turned", [](Transform&, Transform& cam) { cam.setRotation(Quat::euler(0, 0, 30)); }},
        {"bar moved",
         [](Transform& barPose, Transform&) {
             barPose.setPosition({-3, 1, 5});
         }},
        {"bar turned", [](Transform& barPose, Transform&) { barPose.setRotation(Quat::euler(10, 20, 30)); }},
    };
    // Poses are not reset between the moves, so each one starts from where the one before left the
    // bar and the camera.
    for (const auto& m : moves) {
        m.apply(object.transform(), camera.transform());
        c.frames(1);
        const Vec3 toBar = (object.transform().position() - camera.transform().position()).normalized();
        const Quat turn = object.transform().rotation();
        EXPECT_NEAR(Vec3::dot(turn * Vec3::forward(), toBar), 1, 1e-4) << m.change;
        // The expected up comes from the camera's right, so the bar also follows the camera's
        // roll. Looking along +z with right at +x, the cross product gives +y.
        EXPECT_NEAR(Vec3::dot(turn * Vec3::up(), Vec3::cross(toBar, camera.transform().right()).normalized()),
                    1, 1e-4)
            << m.change;
    }
    object.setActive(false);
    // Switching the object off must also clear the renderer's own enabled flag, which is separate
    // from the object's active state.
    EXPECT_FALSE(mesh.enabled());
}

TEST(Hazard, ExplodesOnceLeavingAnEffectThatGoesBackAfterTwoSeconds) {
    CombatWorld c("hazard");
    auto* hazards = c.world().asset<ScriptAblePool>("HazardPool");
    auto* effects = c.world().asset<ScriptAblePoolParent>("ExplosionPool");
    GameObject* copy = hazards->get({3, 0, 4}, Quat::identity());
    ASSERT_NE(copy, nullptr);
    auto* damage = copy->getComponent<Damage>();
    EXPECT_EQ(float(*damage), 10) << "a Damage stands for its amount";
    // The second call must end before it reaches either pool: a repeated give-back would raise the
    // refused count, and a second effect would raise the out count.
    damage->explode();
    damage->explode();
    EXPECT_EQ(hazards->givenBack(), 1);
    EXPECT_EQ(hazards->refusedGiveBacks(), 0);
    EXPECT_EQ(effects->outCount(), 1);
    // At 1.9 s the effect is still out and at 2.1 s it is back, so its return is held to around 2
    // s.
    c.seconds(1.9f);
    EXPECT_EQ(effects->outCount(), 1);
    c.seconds(0.2f);
    EXPECT_EQ(effects->outCount(), 0);

    GameObject& placed = c.world().createObject("PlacedHazard"); // out of no pool
    // Without a pool there is nowhere to go back to, so the object is only switched off; no
    // explosion pool is set on it either.
    placed.addComponent<Damage>().explode();
    EXPECT_FALSE(placed.activeSelf());
    EXPECT_EQ(hazards->refusedGiveBacks(), 0);
}

} // namespace
} // namespace sw
