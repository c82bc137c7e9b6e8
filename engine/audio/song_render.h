// Internal to engine/audio: a song rendered a few notes at a time, so that preparing music can
// share frames with the game instead of stopping one. The samples are renderSong's, bit for bit.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"

namespace sw::audio_detail {

class SongRender {
public:
    // The song must outlive the render.
    explicit SongRender(const Song& song);

    // Renders notes until `budgetSeconds` of steady time have passed (always at least one note).
    // True once every note is in.
    bool advance(double budgetSeconds);
    bool done() const { return track_ >= song_.tracks.size(); }
    // Renders what is left and hands out the clip.
    Pcm finish();

private:
    void renderNext();
    void skipFinishedTracks();

    const Song& song_;
    std::vector<float> mix_;
    Random noise_;
    std::size_t track_ = 0;
    std::size_t note_ = 0;
};

} // namespace sw::audio_detail
