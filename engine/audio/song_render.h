// Internal to engine/audio: songs and sound recipes rendered a stretch at a time, so that
// preparing them can share frames with the game instead of stopping one. The samples are
// renderSong's and synthesize's, bit for bit.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/tone_render.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace sw::audio_detail {

// Samples of a tone made between looks at the clock: a long note takes several steps.
inline constexpr long long kSamplesPerStep = 8192;

// Renders a step at a time until `budgetSeconds` of steady time have passed (always at least one
// step); true once the whole clip is in.
template <class Render>
bool advanceFor(Render& render, double budgetSeconds) {
    const double until = steadySeconds() + budgetSeconds;
    do {
        if (render.done()) return true;
        render.renderNext();
    } while (steadySeconds() < until);
    return render.done();
}

class SongRender {
public:
    // The song must outlive the render.
    explicit SongRender(const Song& song);

    bool done() const { return track_ >= song_.tracks.size(); }
    // A stretch of the current note (see advanceFor).
    void renderNext();
    // Renders what is left and hands out the clip.
    Pcm finish();

private:
    Tone noteTone() const;
    void skipFinishedTracks();

    const Song& song_;
    std::vector<float> mix_;
    Random noise_;
    std::size_t track_ = 0;
    std::size_t note_ = 0;
    std::optional<ToneVoice> voice_; // the note being made
};

class SoundRender {
public:
    // The recipe must outlive the render.
    explicit SoundRender(const SoundRecipe& recipe);

    bool done() const { return tone_ >= recipe_.tones.size(); }
    // A stretch of the current tone (see advanceFor).
    void renderNext();
    // Renders what is left and hands out the clip.
    Pcm finish();

private:
    const SoundRecipe& recipe_;
    std::vector<float> mix_;
    Random noise_;
    std::size_t tone_ = 0;
    std::optional<ToneVoice> voice_; // the tone being made
};

} // namespace sw::audio_detail
