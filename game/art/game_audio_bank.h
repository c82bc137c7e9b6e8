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

// The registered names, in identifier order.
const std::vector<std::string_view>& gameSoundIds();
const std::vector<std::string_view>& gameMusicIds();

} // namespace sw
