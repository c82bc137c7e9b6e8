// Internal to engine/audio: a song rendered a few notes at a time, so that preparing music can
// share frames with the game instead of stopping one. The samples are renderSong's, bit for bit.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/tone_render.h"
#include "engine/core/random.h"

namespace sw::audio_detail {

class SongRender {
public:
    // The song must outlive the render.
    explicit SongRender(const Song& song);

    // Renders notes until `budgetSeconds` of steady time have passed (always at least a stretch
    // of one note). True once every note is in.
    bool advance(double budgetSeconds);
    bool done() const { return track_ >= song_.tracks.size(); }
    // Renders what is left and hands out the clip.
    Pcm finish();

private:
    // Samples of a note made between looks at the clock: a long note takes several steps.
    static constexpr long long kSamplesPerStep = 8192;
    Tone noteTone() const;
    void renderNext();
    void skipFinishedTracks();

    const Song& song_;
    std::vector<float> mix_;
    Random noise_;
    std::size_t track_ = 0;
    std::size_t note_ = 0;
    std::optional<ToneVoice> voice_; // the note being made
};

} // namespace sw::audio_detail
