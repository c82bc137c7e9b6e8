/*
 * Holds the backend pieces that need no sound hardware: a log of play calls, a writer for mono
 * 16-bit WAV files, and the opening of a device with a silent fallback.
 */
#include <cstdint>
#include <fstream>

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

bool writeWave(const std::string& path, const Pcm& pcm) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto bytes = std::uint32_t(pcm.samples.size() * 2);
    // Writes the low byte first whatever the host's byte order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(char(v & 0xff));
        out.put(char(v >> 8));
    };
    out.write("RIFF", 4);
    // Counts what follows this field: 36 header bytes plus the samples, so 3 samples give 42.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kAudioSampleRate);
    u32(kAudioSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (const std::int16_t sample : pcm.samples)
        u16(std::uint16_t(sample));
    return bool(out);
}

// Never returns null, as AudioManager's constructor requires; a missing opener and one that yields
// nothing both end in the silent backend.
std::unique_ptr<AudioBackend> openAudioDevice(Log& log, const AudioDeviceOpener& opener) {
    std::unique_ptr<AudioBackend> device = opener ? opener(log) : nullptr;
    if (device) return device;
    log.warning("Audio: no audio device could be opened; the game runs without sound");
    return std::make_unique<SilentAudioBackend>();
}

} // namespace sw
