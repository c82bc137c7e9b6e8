// The balance of a run, played: 30 seeded DayMode runs for each of three players (the careful bot,
// the random bot and a player who never touches the screen), each up to 10 minutes of play, from a
// fresh save that the player's runs share. Every player takes the revive when it is offered (the
// ad watched in full) and a run ends at the result view. Then a 20-minute run circling near the
// start, unhurt, for the size of the live sea.
//
// Per player it prints the run length (median and quartiles), the share of deaths by cause, coins
// per minute, the highest star, the run on which the first boat and the first wheel become
// affordable, and the unfair deaths (within 3 s of a revive, or less than 2 s after full health).
// The goals follow as "<what> = R (goal ...) ok|MISSED" lines; the exit status is 1 when one is
// missed. `make balance` runs it; a seed count and run cap may be given: bench_balance [RUNS] [SECONDS].
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/autopilot.h"
#include "app/careful_pilot.h"
#include "app/data_files.h"
#include "app/game_app.h"
#include "app/play_on.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/combat/health_so.h"
#include "game/data/shop_elements_so.h"
#include "game/data/star_point_so.h"
#include "game/data/steering_elements_so.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"
#include "platform/headless/headless.h"

namespace {

using namespace sw;

enum class Pilot { Careful, Random, None };

const char* nameOf(Pilot p) {
    return p == Pilot::Careful ? "careful" : p == Pilot::Random ? "random" : "no input";
}

struct Death {
    std::string cause;
    double afterRevive = 1e9; // seconds of play since the last revive
    double afterFull = 1e9;   // seconds of play since the health was last full
};

struct Run {
    double seconds = 0;
    int coins = 0;
    int highestStar = 0;
    int totalCoinsAfter = 0;
    std::vector<Death> deaths;
};

// The cause a damage line names ("Crashed into CoinIsland: -20 health" is an island).
std::string causeOf(const std::string& line) {
    if (line.rfind("Crashed into ", 0) == 0) return "island";
    if (line.rfind("Burnt by ", 0) == 0) return "dragon island";
    if (line.rfind("Rammed by BigBoat", 0) == 0) return "big boat";
    if (line.rfind("Rammed by ", 0) == 0) return "enemy boat";
    if (line.rfind("Torpedo blast", 0) == 0) return "torpedo";
    if (line.rfind("Hit by a cannon ball", 0) == 0) return "cannon ball";
    return "";
}

std::string assetsRoot(const char* argv0) {
    const auto built = std::filesystem::absolute(argv0).parent_path().parent_path() / "assets";
    return std::filesystem::is_directory(built) ? built.string() : findAssetsRoot(nullptr);
}

std::unique_ptr<GameApp> startSea(const std::string& assets, const std::filesystem::path& save, int seed) {
    AppOptions o;
    o.headless = true;
    o.dataDir = save.string();
    o.seed = std::uint64_t(seed);
    o.seedGiven = true;
    o.scene = "DayMode";
    auto app = std::make_unique<GameApp>(o, assets);
    std::string error;
    if (!app->start(error)) {
        std::fprintf(stderr, "bench_balance: %s\n", error.c_str());
        std::exit(2);
    }
    return app;
}

Run play(Pilot pilot, const std::string& assets, const std::filesystem::path& save, int seed, double cap) {
    auto app = startSea(assets, save, seed);
    World& world = app->world();
    const Vec2 screen{float(kHeadlessWidth), float(kHeadlessHeight)};
    PlayOn playOn(world);
    CarefulPilot careful(world, screen);
    Autopilot random(std::uint64_t(seed), screen);
    HealthSo* health = world.asset<HealthSo>("PlayerHealth");
    StarPointSo* stars = world.asset<StarPointSo>("StarPoint");
    CoinSo* coins = world.asset<CoinSo>("Coin");
    Run run;
    std::string lastCause = "other";
    std::size_t logRead = 0;
    double lastFull = 0, lastRevive = -1e9;
    float before = health->getCurrent();
    while (playOn.runs() == 1 && playOn.secondsOfPlay() < cap) {
        app->engine().frame(kHeadlessFrame, [&](Input& in) {
            playOn.update(kHeadlessFrame);
            if (pilot == Pilot::Careful) careful.feed(in, kHeadlessFrame);
            if (pilot == Pilot::Random) random.feed(in, kHeadlessFrame);
        });
        const auto& lines = world.log().lines();
        for (; logRead < lines.size(); ++logRead)
            if (std::string c = causeOf(lines[logRead].text); !c.empty()) lastCause = c;
        const double now = playOn.secondsOfPlay();
        const float value = health->getCurrent();
        if (value >= health->getMax()) lastFull = now;
        if (value <= 0 && before > 0) run.deaths.push_back({lastCause, now - lastRevive, now - lastFull});
        if (value > 0 && before <= 0) lastRevive = now;
        before = value;
        run.highestStar = std::max(run.highestStar, stars->star());
        // Read every frame: the next run's start clears the run's coins.
        run.coins = std::max(run.coins, coins->currentCoinCollectedCount());
    }
    run.seconds = std::min(playOn.secondsOfPlay(), cap);
    run.totalCoinsAfter = SaveData::getInt(world, "TotalCoin", 0);
    return run;
}

// The cheapest boat and wheel that cost anything (the first ones a player saves up for).
std::pair<int, int> firstPrices(const std::string& assets, const std::filesystem::path& root) {
    auto app = startSea(assets, root / "prices", 1);
    int boat = 1 << 30, wheel = 1 << 30;
    for (const BoatDetail& b : app->world().asset<ShopElementsSO>("ShopElementsSO")->BoatDetailList())
        if (b.boatPrice > 0) boat = std::min(boat, int(b.boatPrice));
    for (const SteeringDetail& s :
         app->world().asset<SteeringElementsSO>("SteeringElementsSO")->SteeringDetailList())
        if (s.price > 0) wheel = std::min(wheel, int(s.price));
    return {boat, wheel};
}

int countActive(const GameObject& o) {
    if (!o.activeSelf()) return 0;
    int n = 1;
    for (const Transform* c : o.transform().children())
        n += countActive(c->gameObject());
    return n;
}

// Live objects after 5 and after 20 minutes of circling near the start with damage off.
std::pair<int, int> circlingSea(const std::string& assets, const std::filesystem::path& scratch) {
    auto app = startSea(assets, scratch / "circling", 1);
    World& world = app->world();
    HealthSo* health = world.asset<HealthSo>("PlayerHealth");
    const Vec2 centre{kHeadlessWidth * 0.5f, kHeadlessHeight * 0.5f};
    std::pair<int, int> live;
    long frame = 0;
    const auto circle = [&](long until) {
        for (; frame < until; ++frame)
            app->engine().frame(kHeadlessFrame, [&](Input& in) {
                health->setCanTakeDamage(false);
                const float a = float(frame) * kHeadlessFrame * 0.314f; // a lap every 20 s
                in.feedTouch(0, frame == 0 ? TouchPhase::Began : TouchPhase::Moved,
                             centre + Vec2{std::sin(a), std::cos(a)} * 200.0f);
            });
        int n = 0;
        for (const GameObject* root : world.allRoots())
            n += countActive(*root);
        return n;
    };
    live.first = circle(5 * 60 * 60);
    live.second = circle(20 * 60 * 60);
    return live;
}

double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const auto lo = std::size_t(std::floor(at)), hi = std::size_t(std::ceil(at));
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

bool goal(const char* what, double value, double lo, double hi, int decimals = 2) {
    const bool ok = value >= lo && value <= hi;
    char range[64];
    if (lo <= -1e300)
        std::snprintf(range, sizeof range, "<= %g", hi);
    else if (hi >= 1e300)
        std::snprintf(range, sizeof range, ">= %g", lo);
    else
        std::snprintf(range, sizeof range, "%g..%g", lo, hi);
    std::printf("%-58s = %.*f (goal %s) %s\n", what, decimals, value, range, ok ? "ok" : "MISSED");
    return ok;
}

struct Summary {
    double median = 0;
    double islandShare = 0;
    int unfairRevive = 0, unfairFull = 0;
    int firstBoatRun = 0;
};

Summary report(Pilot pilot, const std::vector<Run>& runs, std::pair<int, int> prices) {
    Summary s;
    std::vector<double> lengths;
    std::map<std::string, int> causes;
    int deaths = 0, highest = 0, firstWheel = 0;
    double coins = 0, minutes = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        lengths.push_back(r.seconds);
        coins += r.coins;
        minutes += r.seconds / 60;
        highest = std::max(highest, r.highestStar);
        for (const Death& d : r.deaths) {
            ++deaths;
            ++causes[d.cause];
            s.unfairRevive += d.afterRevive < 3;
            s.unfairFull += d.afterFull < 2;
        }
        if (!s.firstBoatRun && r.totalCoinsAfter >= prices.first) s.firstBoatRun = int(i) + 1;
        if (!firstWheel && r.totalCoinsAfter >= prices.second) firstWheel = int(i) + 1;
    }
    s.median = quantile(lengths, 0.5);
    const auto islands = causes.find("island");
    s.islandShare = deaths && islands != causes.end() ? double(islands->second) / deaths : 0;
    std::printf("== %s: %zu runs\n", nameOf(pilot), runs.size());
    std::printf("  run length: median %.0f s, quartiles %.0f s .. %.0f s\n", s.median,
                quantile(lengths, 0.25), quantile(lengths, 0.75));
    std::printf("  deaths: %d;", deaths);
    for (const auto& [cause, n] : causes)
        std::printf(" %s %.0f %%;", cause.c_str(), 100.0 * n / std::max(deaths, 1));
    std::printf("\n  coins per minute %.1f, highest star %d\n", minutes > 0 ? coins / minutes : 0.0, highest);
    const auto runText = [](int n) { return n ? "run " + std::to_string(n) : std::string("never"); };
    std::printf("  first boat (%d coins) affordable after %s, first wheel (%d coins) after %s\n",
                prices.first, runText(s.firstBoatRun).c_str(), prices.second, runText(firstWheel).c_str());
    std::printf("  deaths within 3 s of a revive %d, less than 2 s after full health %d\n\n", s.unfairRevive,
                s.unfairFull);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    const int runsPerPlayer = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const double cap = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 600;
    const std::string assets = assetsRoot(argv[0]);
    // One scratch folder per process: runs at once on one machine must not share their saves.
    const auto root =
        std::filesystem::temp_directory_path() / ("saltwake-balance-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const auto prices = firstPrices(assets, root);
    std::map<Pilot, Summary> summary;
    for (Pilot pilot : {Pilot::Careful, Pilot::Random, Pilot::None}) {
        const auto save = root / nameOf(pilot);
        std::vector<Run> runs;
        for (int seed = 1; seed <= runsPerPlayer; ++seed) {
            runs.push_back(play(pilot, assets, save, seed, cap));
            std::fprintf(stderr, "%s run %d: %.0f s\n", nameOf(pilot), seed, runs.back().seconds);
        }
        summary[pilot] = report(pilot, runs, prices);
    }
    const auto [liveAt5, liveAt20] = circlingSea(assets, root);
    std::filesystem::remove_all(root);
    std::printf("live objects circling near the start: %d at 5 min, %d at 20 min\n\n", liveAt5, liveAt20);

    const Summary& careful = summary[Pilot::Careful];
    const Summary& random = summary[Pilot::Random];
    bool ok = true;
    ok &= goal("careful median run length, s", careful.median, 180, 360, 0);
    ok &= goal("careful median / random median", careful.median / std::max(random.median, 1.0), 1.5, 1e308);
    int fromFull = 0, afterRevive = 0;
    for (const auto& [p, s] : summary)
        fromFull += s.unfairFull, afterRevive += s.unfairRevive;
    ok &= goal("deaths less than 2 s after full health, every player", fromFull, -1e308, 0, 0);
    ok &= goal("deaths within 3 s of a revive, every player", afterRevive, -1e308, 0, 0);
    ok &= goal("islands' share of the careful player's deaths", careful.islandShare, -1e308, 0.4);
    ok &= goal("careful player's run when the first boat is affordable",
               careful.firstBoatRun ? careful.firstBoatRun : 99, 2, 5, 0);
    ok &= goal("live objects at 20 min / at 5 min", double(liveAt20) / std::max(liveAt5, 1), -1e308, 1.3);
    return ok ? 0 : 1;
}
