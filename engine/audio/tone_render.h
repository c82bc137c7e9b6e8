// Internal to engine/audio: the voice renderer shared by sound recipes and songs.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"

namespace sw::audio_detail {

// One oscillator of a voice: its phase, and the held value of a noise wave.
struct Oscillator {
    double phase = 0;
    float held = 0;
    float next(Waveform wave, double step, float duty, Random& noise);
};

// One tone being added into a mix (float samples, full scale = 1), from the tone's delay on, a
// stretch of samples at a time: a long note of a song need not be made in one go. With `wrap`
// the samples that run past the end continue at the start of the mix (seamless loops); without
// it they are dropped. The samples are the same however the tone is cut.
class ToneVoice {
public:
    // `mixSize` is the length of the mix it goes into; a noise wave draws its first value here.
    ToneVoice(const Tone& tone, std::size_t mixSize, Random& noise);
    // Adds up to `samples` more samples; true once the whole tone is in.
    bool render(std::vector<float>& mix, Random& noise, bool wrap, long long samples);

private:
    Tone tone_;
    long long first_ = 0, count_ = 0, done_ = 0;
    double sweepPerSample_ = 1, hz_ = 0;
    bool unison_ = false;
    double detune_ = 1;
    bool lowPass_ = false, lowPassSweeps_ = false;
    float lowPassCoeff_ = 1, highPassCoeff_ = 0;
    bool vibrato_ = false;
    double vibratoStep_ = 0, vibratoPhase_ = 0;
    Oscillator a_, b_;
    float lowState_ = 0, highState_ = 0;
};

// Adds one whole tone into `mix` (see ToneVoice).
void renderTone(const Tone& tone, std::vector<float>& mix, Random& noise, bool wrap);

// Scales `mix` so that its loudest sample sits at `peak` (0..1) and converts it to 16-bit PCM.
Pcm toPcm(const std::vector<float>& mix, float peak);

} // namespace sw::audio_detail
