// The music and sound switches of the save file, put into the audio manager as soon as the store
// has loaded, so a player who switched music off never hears it at the next start.
#pragma once

namespace sw {

class World;

void applySavedAudioSwitches(World& world);

} // namespace sw
