// The run's score asset: star levels from the thresholds, the order and payloads of its events,
// and the resets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/data/star_point_so.h"

namespace sw {
namespace {

// Records the events of a StarPointSo as lines of text, so that a test can compare their order and
// payloads in one go. Score hands the asset to its world and only then adds its listeners, so the
// list holds nothing from loading. The listeners keep a pointer to the Score, which must therefore
// stay where it was built. Tests clear the list just before the step they look at.
struct Score {
    World world;
    StarPointSo* so = nullptr;
    std::vector<std::string> events;

    explicit Score(std::vector<int> rule = {10, 30, 60, 100, 150}) {
        auto made = std::make_unique<StarPointSo>();
        made->starRule = std::move(rule);
        so = &static_cast<StarPointSo&>(world.addAsset("StarPoint", std::move(made)));
        const auto record = [this](const char* what) {
            return [this, what](int v) { events.push_back(std::string(what) + " " + std::to_string(v)); };
        };
        so->onPointChange.addListener(ListenerKey::tagged(this, 1), record("points"));
        so->onStarChanged.addListener(ListenerKey::tagged(this, 2), record("star"));
        so->onStarIncreased.addListener(ListenerKey::tagged(this, 3), record("up"));
        so->onStarDecries.addListener(ListenerKey::tagged(this, 4), record("down"));
        // Reads the stored count as well: "kills 2 (was 1)" shows that the event goes out before
        // the new count is written.
        so->onKillCurrentKillCountChange.addListener(ListenerKey::tagged(this, 5), [this](int k) {
            events.push_back("kills " + std::to_string(k) + " (was " + std::to_string(so->killCount()) + ")");
        });
    }
    int starLines() {
        int n = 0;
        for (const auto& line : world.log().lines())
            if (line.text.rfind("Star: ", 0) == 0) ++n;
        return n;
    }
};

// For 30 points the first threshold above is 60, at index 2. From 150 on none is above, and the
// level is the size of the rule, 5.
TEST(StarPoints, LevelIsTheIndexOfTheFirstThresholdAboveThePoints) {
    const std::vector<int> rule{10, 30, 60, 100, 150};
    const std::pair<int, int> cases[] = {{0, 0},  {9, 0},   {10, 1},  {29, 1},
                                         {30, 2}, {149, 4}, {150, 5}, {9999, 5}};
    for (auto [points, level] : cases)
        EXPECT_EQ(StarPointSo::levelFor(rule, points), level) << points << " points";
    EXPECT_EQ(StarPointSo::levelFor({}, 500), 0) << "an empty rule always gives level 0";
}

TEST(StarPoints, AJumpRaisesOneStarWriteWithItsEventsAndOneLogLine) {
    Score s;
    s.so->addPoints(5);
    s.events.clear();
    s.so->addPoints(60); // 5 -> 65
    EXPECT_EQ(s.events, (std::vector<std::string>{"kills 2 (was 1)", "points 65", "star 3", "up 3"}));
    EXPECT_EQ(s.so->star(), 3);
    EXPECT_TRUE(s.world.log().contains("Star: 3"));
    // The first 5 points left the level at 0 and so logged no star line.
    EXPECT_EQ(s.starLines(), 1);
}

TEST(StarPoints, ResetAtTheNextRunDropsTheLevelAndTheSamePointsRaiseNoStarEvent) {
    Score s;
    s.so->addPoints(65);
    s.events.clear();
    s.so->resetPointsAndKills();
    EXPECT_EQ(s.events, (std::vector<std::string>{"kills 0 (was 1)", "points 0", "star 0", "down 3"}));
    s.events.clear();
    // The level is 0 already, so only kills and points are announced.
    s.so->resetPointsAndKills();
    EXPECT_EQ(s.events, (std::vector<std::string>{"kills 0 (was 0)", "points 0"}));
}

TEST(StarPoints, LoadingWritesZeroPointsAndNotifyAllChangesNothing) {
    Score s;
    EXPECT_EQ(s.so->points(), 0);
    EXPECT_EQ(s.so->star(), 0);
    s.so->addPoints(12);
    s.events.clear();
    s.so->notifyAll();
    EXPECT_EQ(s.events, (std::vector<std::string>{"points 12", "star 1"}));
    EXPECT_EQ(s.so->killCount(), 1);
}

} // namespace
} // namespace sw
