/*
 * Sends light and heavy pulses through one shared gate that reads the saved switch at each call,
 * so a changed setting counts from the next pulse.
 */
#include "game/save/game_haptics.h"

#include "engine/core/world.h"
#include "engine/services/services.h"
#include "game/data/key_manager.h"
#include "game/save/save_data.h"

namespace sw {

namespace {
void pulse(World& world, HapticPulse kind) {
    if (!GameHaptics::enabled(world)) return;
    if (auto* haptics = world.services().get<Haptics>()) haptics->pulse(kind);
}
} // namespace

bool GameHaptics::enabled(const World& world) {
    // With no live save store the default of true applies.
    return SaveData::getBool(world, KeyManager::IsHapticOn, true);
}

void GameHaptics::light(World& world) {
    pulse(world, HapticPulse::Light);
}

void GameHaptics::heavy(World& world) {
    pulse(world, HapticPulse::Heavy);
}

} // namespace sw
