// The game's sounds and music, described as synthesiser recipes and registered with the audio
// manager under the names of the sound and music identifiers.
#pragma once

#include <string_view>
#include <vector>

namespace sw {

class AudioManager;
class Log;

// Registers every sound effect and music track of the game. Rendering is left to the manager
// (on first play, or all at once with AudioManager::prepareAll). A melody that does not parse is
// an error line naming the track.
void addGameAudioBank(AudioManager& audio, Log& log);

// The sea's own sounds, beside the identifiers: two looping beds (see AudioManager::addBed) whose
// levels follow the player's boat, and the splash of a crash.
inline constexpr std::string_view kSeaWavesBed = "SeaWaves";
inline constexpr std::string_view kWakeHissBed = "SeaWakeHiss";
inline constexpr std::string_view kSeaSplashSound = "SeaSplash";

// The registered names, in identifier order.
const std::vector<std::string_view>& gameSoundIds();
const std::vector<std::string_view>& gameMusicIds();

} // namespace sw
