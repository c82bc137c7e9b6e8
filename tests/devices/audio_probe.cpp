// Plays a sound effect and a music track through the real OpenAL backend for a moment, so a
// device check can look at what came out (run by openal_wave_check.sh with the wave-file driver).
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "game/art/game_audio_bank.h"

int main() {
    sw::Log log;
    log.setEcho(true);
    auto backend = sw::openOpenAlBackend(log);
    if (!backend) {
        std::fprintf(stderr, "audio_probe: no OpenAL device opened\n");
        return 3;
    }
    sw::AudioManager audio(std::move(backend), log);
    sw::addGameAudioBank(audio, log);
    audio.playMusic(sw::gameMusicIds().front());
    audio.playSound(sw::gameSoundIds().front());
    // A device plays in real time: give it a second of output to write.
    for (int i = 0; i < 20; ++i) {
        audio.update(0.05);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}
