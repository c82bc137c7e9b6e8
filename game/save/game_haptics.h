// The game's one way to make the phone vibrate: a pulse is emitted only while the player's
// vibration setting ("IsHapticOn", default on) holds and the platform offers haptics.
#pragma once

namespace sw {

class World;

struct GameHaptics {
    static void light(World& world);
    static void heavy(World& world);
    // Whether pulses are wanted now ("IsHapticOn" in the save store, default true).
    static bool enabled(const World& world);
};

} // namespace sw
