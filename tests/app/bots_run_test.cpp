// The bots of --autopilot: the careful one's choice of course from what it sees, and both playing
// on from run to run (the revive taken, the next run started as the play button starts one), with
// the seconds of play and each log line's time and frame in the snapshot.
#include <gtest/gtest.h>

#include <cmath>

#include "app/careful_pilot.h"
#include "app/game_app.h"
#include "tests/app/fresh_run.h"

namespace sw {
namespace {

using Seen = CarefulPilot::Seen;

TEST(CarefulPilot, SteersAroundWhatItSeesAndTowardWhatPays) {
    // The boat at the origin heading up the screen (world +z) at 11 units a second.
    struct Case {
        const char* what;
        std::vector<Seen> seen;
        float minTurn, maxTurn; // degrees off the present course, either side
    } cases[] = {
        {"open water: hold the course", {}, 0, 0},
        {"an island dead ahead: turn away", {{Seen::Solid, {0, 0, 25}, {}, 6.5f, 1}}, 30, 180},
        {"a chaser closing from ahead: turn away", {{Seen::Hazard, {0, 0, 30}, {0, 0, -20}, 0, 2}}, 30, 180},
        {"a shield off to the right: go for it", {{Seen::Shield, {15, 0, 20}, {}, 0, 3}}, 15, 90},
    };
    for (const Case& c : cases) {
        const float heading = CarefulPilot::bestHeading(c.seen, {}, 0, 11, 1, false);
        EXPECT_GE(std::fabs(heading), c.minTurn) << c.what;
        EXPECT_LE(std::fabs(heading), c.maxTurn) << c.what;
    }
}

TEST(Bots, BothPlayOnFromRunToRunAndCountTheirSecondsOfPlay) {
    for (bool careful : {false, true}) {
        // Two deaths: the first is revived (the ad watched), the second ends the run and the
        // next one starts.
        AppOptions o = test::freshRun(careful ? "bots_careful" : "bots_random",
                                      "{\"t\":3.0,\"call\":\"PlayerHealth.TakeDamage\",\"args\":[1000]}\n"
                                      "{\"t\":12.0,\"call\":\"PlayerHealth.TakeDamage\",\"args\":[1000]}\n");
        o.scene = "DayMode";
        o.seconds = 20;
        o.adFillRate = 1;
        o.autopilot = true;
        o.autopilotCareful = careful;
        GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        EXPECT_EQ(app.run(), 0);
        const DataValue snap = app.snapshot();
        const DataValue* play = snap.find("play");
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->find("runs")->asNumber(), 2) << "careful: " << careful;
        EXPECT_GT(play->find("seconds")->asNumber(), 15) << "the game-over screens are not play";
        EXPECT_LT(play->find("seconds")->asNumber(), 20);
        EXPECT_EQ(app.world().time().timeScale(), 1) << "playing the second run";
        bool watched = false;
        for (const DataValue& line : snap.find("log")->items()) {
            ASSERT_NE(line.find("t"), nullptr);
            ASSERT_NE(line.find("frame"), nullptr);
            if (line.find("text")->asString() == "Watch Ad") {
                watched = true;
                EXPECT_NEAR(line.find("t")->asNumber(), 3.0, 0.05) << "game time stands still at the death";
                EXPECT_GE(line.find("frame")->asNumber(), 180) << "3 s of 60 frames";
            }
        }
        EXPECT_TRUE(watched);
    }
}

} // namespace
} // namespace sw
