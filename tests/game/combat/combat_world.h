// A game World for the combat tests: the real types and a content folder holding the player's
// health ("PlayerHealth"), the wallet ("Coin"), the tracked boat ("PlayerTarget"), pickup pools
// ("CoinPool", "ShieldPool") with their templates, a hazard pool and an explosion pool, plus a
// runtime-only save store, recording haptics and an empty scene with the tracked boat at the
// origin. Stepped one exact frame at a time.
#pragma once

#include <string>

#include "engine/services/services.h"
#include "game/combat/health_so.h"
#include "game/data/target_so.h"
#include "game/save/coin_so.h"
#include "game/save/save_data_manager.h"
#include "tests/game/flow/game_world.h"

namespace sw::test {

inline void writeCombatContent(const GameWorld& w) {
    w.write("scenes/Sea.json", R"({ "format": 1, "objects": [] })");
    w.write("data/PlayerHealth.json", R"({ "type": "HealthSo" })");
    w.write("data/Coin.json", R"({ "type": "CoinSo" })");
    w.write("data/PlayerTarget.json", R"({ "type": "TargetSo" })");
    w.write("data/CoinPool.json",
            R"({ "type": "ConsumeAbleItemPool", "fields": { "template": { "template": "Coin" } } })");
    w.write("data/ShieldPool.json",
            R"({ "type": "ConsumeAbleItemPool", "fields": { "template": { "template": "Shield" } } })");
    w.write("data/HazardPool.json",
            R"({ "type": "ScriptAblePool", "fields": { "template": { "template": "Hazard" } } })");
    w.write("data/ExplosionPool.json",
            R"({ "type": "ScriptAblePoolParent", "fields": { "template": { "template": "Boom" } } })");
    w.write("templates/Coin.json", R"({ "name": "Coin", "components": [
        { "type": "PickUpAbleForTarget", "fields": { "targetSo": { "asset": "PlayerTarget" } } },
        { "type": "ItemCoin", "fields": { "coinSo": { "asset": "Coin" } } } ] })");
    w.write("templates/Shield.json", R"({ "name": "Shield", "components": [
        { "type": "PickUpAbleForTarget", "fields": { "targetSo": { "asset": "PlayerTarget" } } },
        { "type": "ItemShield", "fields": { "healthSo": { "asset": "PlayerHealth" } } } ] })");
    w.write("templates/Hazard.json", R"({ "name": "Hazard", "components": [
        { "type": "Damage", "fields": { "explosionPool": { "asset": "ExplosionPool" } } } ] })");
    w.write("templates/Boom.json", R"({ "name": "Boom" })");
}

struct CombatWorld {
    MemoryPreferenceStore prefs;
    GameWorld w;
    RecordingHaptics haptics;
    HealthSo* health = nullptr;
    CoinSo* coins = nullptr;
    TargetSo* target = nullptr;
    GameObject* boat = nullptr;

    explicit CombatWorld(const std::string& name) : w(name, prefs) {
        writeCombatContent(w);
        w.world.services().provide<Haptics>(haptics);
        GameObject& store = w.world.createObject("SaveDataManager");
        store.setActive(false);
        store.addComponent<SaveDataManager>().runtimeOnly = true;
        store.setActive(true);
        w.world.loadSceneNow("Sea");
        health = w.world.asset<HealthSo>("PlayerHealth");
        coins = w.world.asset<CoinSo>("Coin");
        target = w.world.asset<TargetSo>("PlayerTarget");
        boat = &w.world.createObject("PlayerBoat");
        target->tracked.reset(boat);
    }
    World& world() { return w.world; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            w.frame();
    }
    void seconds(float s) { w.run(s); }
    int sounds(std::string_view id) const {
        int n = 0;
        for (const auto& r : w.audio->records())
            if (r.call == "playSound" && r.id == id) ++n;
        return n;
    }
    int logLines(std::string_view text) {
        int n = 0;
        for (const auto& line : w.world.log().lines())
            if (line.text == text) ++n;
        return n;
    }
};

} // namespace sw::test
