/*
 * Provides a backend that logs each play call with its sample count, and opens the real device
 * with a silent fallback.
 */
#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace sw {

void RecordingAudioBackend::playSound(std::string_view id, const Pcm& pcm) {
    add("playSound", id, pcm.samples.size());
}

void RecordingAudioBackend::playMusic(std::string_view id, const Pcm& pcm) {
    add("playMusic", id, pcm.samples.size());
}

void RecordingAudioBackend::add(std::string call, std::string_view id, std::size_t samples) {
    calls_.push_back(Call{std::move(call), std::string(id), samples});
}

std::unique_ptr<AudioBackend> openAudioDevice(Log& log, const AudioDeviceOpener& opener) {
    // An empty opener is treated like one that returns null, so the caller gets a usable backend
    // either way.
    std::unique_ptr<AudioBackend> device = opener ? opener(log) : nullptr;
    if (device) return device;
    log.warning("Audio: no audio device could be opened; the game runs without sound");
    return std::make_unique<SilentAudioBackend>();
}

} // namespace sw
