/*
 * Checks the warning for a danger straight ahead of the tracked boat. Each test builds a small
 * world, places box colliders on a layer, steps time, and reads the detection flag and whether the
 * warning image is active. The later tests follow the timing of the blink, which runs on game
 * time, and what happens when the checking object is switched off and on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/data/target_so.h"
#include "game/player/turn_back.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A tracked boat at the origin heading +z, a warning image on the HUD, and rocks on the
// "Island" layer placed by each test.
struct Lookout {
    World world;
    // Needs the world above it: it is built from that world and, in reverse order, destroyed
    // before it.
    PhysicsSystem physics{world};
    TargetSo* target = nullptr;
    GameObject* boat = nullptr;
    Image* image = nullptr;
    TurnBack* turnBack = nullptr;

    Lookout() {
        target = &static_cast<TargetSo&>(world.addAsset("PlayerTarget", std::make_unique<TargetSo>()));
        boat = &world.createObject("PlayerBoat");
        target->tracked = boat;
        GameObject& hud = world.createObject("Hud");
        image = &world.createObject("DangerImage", &hud.transform()).addComponent<Image>();
        turnBack = &hud.addComponent<TurnBack>();
        turnBack->target = target;
        turnBack->onLoaded();
        turnBack->objectLayerMask.mask = world.layers().mask({"Island"});
    }
    // The box is 4 units wide around the point, so a rock at z = 30 fills 28 to 32.
    void rockAt(Vec3 p, std::string_view layer = "Island") {
        GameObject& rock = world.createObject("Rock");
        rock.setLayer(world.layers().indexOf(layer));
        rock.transform().setPosition(p);
        rock.addComponent<BoxCollider>().setSize({4, 4, 4});
    }
    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i)
            world.step(kFrame);
    }
};

} // namespace

TEST(TurnBack, OnlyADangerStraightAheadWithinTheRadiusIsReported) {
    struct Case {
        const char* what;
        Vec3 at;
        const char* layer;
        bool reported;
    };
    // Each rejected case breaks one condition only. The rock beside the boat is about 20.6 away,
    // inside the radius of 40, but its box spans x 18 to 22 and leaves the line ahead free. The
    // rock at 50 begins at 48, so its near face is out of reach too.
    const Case cases[] = {{"30 ahead", {0, 0, 30}, "Island", true},
                          {"50 ahead (beyond 40)", {0, 0, 50}, "Island", false},
                          {"beside", {20, 0, 5}, "Island", false},
                          {"behind", {0, 0, -20}, "Island", false},
                          {"ahead, not a danger layer", {0, 0, 30}, "Default", false}};
    for (const Case& c : cases) {
        Lookout l;
        l.rockAt(c.at, c.layer);
        l.run(0.1f);
        EXPECT_EQ(l.turnBack->detected, c.reported) << c.what;
        EXPECT_EQ(l.image->gameObject().activeSelf(), c.reported) << c.what;
    }
}

TEST(TurnBack, TheWarningBlinksWhileTheDangerStaysAhead) {
    Lookout l;
    l.rockAt({0, 0, 30});
    l.run(0.1f);
    EXPECT_TRUE(l.image->gameObject().activeSelf());
    // About 0.6 s have now passed, inside the gap between 0.5 and 0.7. The next 0.2 s lead past
    // its end.
    l.run(0.5f); // 0.5 s up, then hidden for the 0.2 s interval
    EXPECT_FALSE(l.image->gameObject().activeSelf());
    l.run(0.2f);
    EXPECT_TRUE(l.image->gameObject().activeSelf()) << "shown again on the next check";
}

TEST(TurnBack, StandsStillWhileTimeIsStopped) {
    Lookout l;
    l.rockAt({0, 0, 30});
    l.run(0.1f);
    l.world.time().setTimeScale(0);
    // These 120 steps add no game time, so a wait on real time would have blinked by now.
    l.run(2.0f);
    EXPECT_TRUE(l.image->gameObject().activeSelf()) << "the 0.5 s wait counts game time";
}

// Hidden and shown again (a death and a revive): the warnings come back and never stick.
TEST(TurnBack, RestartsWhenEnabledAgainAndHidesWhenDisabled) {
    Lookout l;
    l.rockAt({0, 0, 30});
    l.run(0.1f);
    ASSERT_TRUE(l.image->gameObject().activeSelf());
    // The image is a child of this object, but activeSelf reads only its own flag. The check below
    // therefore shows that the image itself was switched off, not just hidden by its parent.
    l.turnBack->gameObject().setActive(false);
    l.run(0.1f);
    EXPECT_FALSE(l.image->gameObject().activeSelf()) << "the warning does not stay up while the check is off";
    l.turnBack->gameObject().setActive(true);
    l.run(0.1f);
    EXPECT_TRUE(l.image->gameObject().activeSelf()) << "checks run again after re-enabling";
}
