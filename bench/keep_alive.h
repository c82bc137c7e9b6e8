// Keeps a benchmark's play run going: whenever a frame ends with the player's health below its
// maximum, it is healed back to full (as a healing island would), so every measured frame is a
// frame of play, never a paused game-over screen.
#pragma once

#include "engine/core/world.h"
#include "game/combat/health_so.h"

namespace sw::bench {

// The player's health: the scene's one HealthSo, or nullptr.
inline HealthSo* playerHealth(World& world) {
    for (DataAsset* a : world.assets())
        if (auto* health = dynamic_cast<HealthSo*>(a)) return health;
    return nullptr;
}

inline void keepAlive(HealthSo* health) {
    if (health && health->getCurrent() < health->getMax()) health->heal(health->getMax());
}

} // namespace sw::bench
