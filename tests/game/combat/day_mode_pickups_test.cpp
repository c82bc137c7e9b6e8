// The play scene end to end: the boat sails over coins and a shield taken from the game's own
// pools, with the real templates, and the wallet, the save store, the sounds and the shield's log
// lines all agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <tuple>

#include "engine/audio/audio.h"
#include "engine/data/data.h"
#include "engine/runtime/runtime.h"
#include "engine/services/services.h"
#include "game/art/game_audio_bank.h"
#include "game/combat/health_so.h"
#include "game/combat/pick_up_able.h"
#include "game/game_types.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"
#include "game/save/save_data_manager.h"
#include "game/world/consume_able_item_pool.h"
#include "tests/support/assets_root.h"

namespace sw {
namespace {

// Plays the shipped DayMode scene against recorded sound and haptics, then compares totals that
// separate parts of the game keep for the same pickups. PlayScene wires the registry, content,
// audio and save store into the engine's world and loads the scene last, when everything is in
// place. The test then lays pool copies ahead of the boat, sails over them and checks the counts.
// Time passes only in whole frames of this length, so sail(8) is 480 steps.
constexpr float kFrame = 1.0f / 60.0f;

using test::assetsRoot;

// Member order matters here: members are destroyed in reverse, so the engine and its world go
// before the audio, haptics, content and registry they were given.
struct PlayScene {
    Registry registry;
    std::unique_ptr<FileContent> content;
    std::unique_ptr<AudioManager> audio;
    RecordingHaptics haptics;
    Engine engine;
    World& world = engine.world();

    PlayScene() {
        registerGameTypes(registry);
        content = std::make_unique<FileContent>(registry, assetsRoot());
        audio = std::make_unique<AudioManager>(std::make_unique<RecordingAudioBackend>(), world.log());
        addGameAudioBank(*audio, world.log());
        world.services().provide<AudioManager>(*audio);
        world.services().provide<Haptics>(haptics);
        world.setContentSource(content.get());
        GameObject& store = world.createObject("SaveDataManager");
        // The object is inactive while runtimeOnly is set, so the flag is already true when the
        // store is activated.
        store.setActive(false);
        store.addComponent<SaveDataManager>().runtimeOnly = true;
        store.setActive(true);
        // This has to come before the load, or the store and the balance of 40 written to it could
        // go with the old scene.
        world.keepAcrossLoads(store);
        SaveData::setInt(world, "TotalCoin", 40);
        EXPECT_TRUE(world.loadSceneNow("DayMode"));
    }
    ~PlayScene() { world.setContentSource(nullptr); }
    void sail(float seconds) { engine.run(std::lround(seconds / kFrame), kFrame); }
    int sounds(std::string_view id) const {
        int n = 0;
        for (const auto& r : audio->records())
            if (r.call == "playSound" && r.id == id) ++n;
        return n;
    }
    int lines(std::string_view text) {
        int n = 0;
        for (const auto& line : world.log().lines())
            if (line.text == text) ++n;
        return n;
    }
};

TEST(PlaySceneRun, CoinsAndAShieldOnTheBoatsPathAgreeWithWalletSaveSoundsAndLog) {
    PlayScene game;
    GameObject* boat = game.world.find("PlayerBoat");
    ASSERT_NE(boat, nullptr);
    // Position and heading are read only after a second of sailing, so the pickups lie ahead of a
    // boat already under way.
    game.sail(1);
    const Vec3 start = boat->transform().position();
    const Vec3 ahead = boat->transform().forward();
    auto* coinPool = game.world.asset<ConsumeAbleItemPool>("CoinPool");
    auto* shieldPool = game.world.asset<ConsumeAbleItemPool>("ShieldPool");
    // Each placement with its hand-out serial: a copy given back may be handed out again later.
    std::vector<std::tuple<ConsumeAbleItemPool*, GameObject*, std::uint32_t>> placed;
    const auto place = [&](ConsumeAbleItemPool* pool, float distance) {
        GameObject& copy = pool->get(start + ahead * distance, Quat::identity())->gameObject();
        placed.emplace_back(pool, &copy, pool->handOutSerial(copy));
    };
    // The coins lie 20, 28, 36, 44 and 52 units ahead; the shield follows at 70, beyond the last
    // of them.
    for (int i = 0; i < 5; ++i)
        place(coinPool, 20.0f + 8.0f * float(i));
    place(shieldPool, 70.0f);
    auto* coins = game.world.asset<CoinSo>("Coin");
    auto* health = game.world.asset<HealthSo>("PlayerHealth");
    const int collectedBefore = coins->currentCoinCollected;

    game.sail(8);
    for (const auto& [pool, copy, serial] : placed)
        EXPECT_NE(pool->handOutSerial(*copy), serial) << "each placed pickup was consumed and given back";
    const int collected = coins->currentCoinCollected - collectedBefore;
    // A lower bound, because the boat may also take coins that the scene itself put out.
    EXPECT_GE(collected, 5);
    // Compared with the full count, not the difference, because the recorder has been listening
    // since before the first second of sailing.
    EXPECT_EQ(game.sounds("SFX_coin"), coins->currentCoinCollected);
    EXPECT_EQ(SaveData::getInt(game.world, "TotalCoin", 0), 40 + coins->currentCoinCollected);
    EXPECT_FALSE(health->getCanTakeDamage()) << "the shield holds for 5 s";

    game.sail(6);
    // Sounds are matched with log lines instead of a fixed number, so further shields on the way
    // do no harm. The extra 6 s outlast the 5 s shield.
    EXPECT_EQ(game.sounds("ShieldUpSound"), game.lines("DamagePermissionChanged False"));
    EXPECT_EQ(game.sounds("ShieldDownSound"), game.lines("DamagePermissionChanged True"));
    EXPECT_GE(game.sounds("ShieldUpSound"), 1);
}

} // namespace
} // namespace sw
