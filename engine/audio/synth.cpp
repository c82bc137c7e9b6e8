/*
 * Generates tones sample by sample and turns the finished mix into 16-bit clips. A ToneVoice runs
 * one or two Oscillators through pitch sweep, vibrato, filters and envelope, and adds the result
 * to a float mix that several voices may share. Its running state lives in members, so render can
 * stop after some samples and resume where it left off. SoundRender takes a recipe's tones in
 * order, passing one noise generator from voice to voice. toPcm comes last, because it needs the
 * loudest sample of the whole mix.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/audio/song_render.h"
#include "engine/audio/tone_render.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace sw {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Takes `t` in seconds from the start of the tone; `gate` is when the release begins. With attack
// 0.1, gate 0.05 and release 0.2, the level has reached 0.5 when the gate closes and is 0.25 at t
// = 0.15. A zero attack or decay never divides, because its comparison already fails.
float envelopeLevel(const Envelope& env, float t, float gate) {
    auto attackDecaySustain = [&env](float time) {
        if (time < env.attack) return time / env.attack;
        const float sinceAttack = time - env.attack;
        if (sinceAttack < env.decay) return 1.0f - (1.0f - env.sustain) * (sinceAttack / env.decay);
        return env.sustain;
    };
    if (t < gate) return attackDecaySustain(t);
    if (env.release <= 0) return 0;
    // The release starts from wherever the envelope was when the gate closed, so short notes
    // that never reach their sustain still fade out smoothly.
    const float fromLevel = attackDecaySustain(gate);
    const float sinceGate = t - gate;
    if (sinceGate >= env.release) return 0;
    return fromLevel * (1.0f - sinceGate / env.release);
}

// sin(2*pi*phase) for a phase in [0, 1): a refined parabola, within 0.1% of the true curve. Plain
// arithmetic, so every platform renders the very same samples (library sines differ slightly).
float sineOfPhase(float phase) {
    const float x = phase < 0.5f ? phase : phase - 1.0f; // [-0.5, 0.5)
    // The first parabola meets the sine at its zeros and peaks; the next line bends it closer
    // between them. Phase 1/12 gives y = 0.556, corrected to 0.5.
    const float y = 8.0f * x - 16.0f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// 2^v for the small exponents of a vibrato (|v| well under 1).
double smallExp2(double v) {
    // Multiplying by ln 2 turns this into e^x, summed as its series up to the fourth power.
    const double x = v * 0.6931471805599453;
    return 1.0 + x * (1.0 + x * (0.5 + x * (1.0 / 6.0 + x / 24.0)));
}

// One-pole filter coefficient for a cutoff in Hz.
float onePole(float cutoffHz) {
    return 1.0f - std::exp(-kTwoPi * cutoffHz / float(kAudioSampleRate));
}

// The band-limiting correction around a jump of a square or saw wave (a polynomial step): it
// rounds the jump over two samples, which removes most of the harsh aliasing of naive edges.
float edgeCorrection(double t, double dt) {
    // `t` is the phase since the jump and `dt` the phase step per sample. The result runs from -1
    // to 0 in the sample after the jump and from 0 up to 1 in the sample before it, and is 0
    // elsewhere.
    if (dt <= 0) return 0;
    if (t < dt) {
        const double x = t / dt;
        return float(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return float(x * x + x + x + 1.0);
    }
    return 0;
}

} // namespace

int Pcm::peak() const {
    int best = 0;
    for (const std::int16_t s : samples)
        best = std::max(best, std::abs(int(s)));
    // The absolute value of -32768 is 32768, one more than a 16-bit sample can hold, hence the
    // cap.
    return std::min(best, 32767);
}

// Note 69 is 440 Hz and 12 notes double it, so 81 is 880 Hz. Fractions are allowed, which pitch
// sweeps use.
float midiToHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

namespace audio_detail {

float Oscillator::next(Waveform wave, double step, float duty, Random& noise) {
    const float p = float(phase);
    float out = 0;
    switch (wave) {
    case Waveform::Sine:
        out = sineOfPhase(p);
        break;
    case Waveform::Square: {
        out = p < duty ? 1.0f : -1.0f;
        // The wave rises at phase 0 and falls at `duty`, so the second correction is subtracted,
        // with its phase counted from the fall. At phase 0.1 and duty 0.5 that is -0.4, wrapped to
        // 0.6.
        const double fall = phase - double(duty);
        out += edgeCorrection(phase, step) - edgeCorrection(fall < 0 ? fall + 1.0 : fall, step);
        break;
    }
    case Waveform::Saw:
        out = 2.0f * p - 1.0f - edgeCorrection(phase, step);
        break;
    case Waveform::Triangle:
        out = 1.0f - 4.0f * std::fabs(p - 0.5f);
        break;
    case Waveform::Noise:
        out = held;
        break;
    }
    phase += step;
    if (phase >= 1.0) {
        phase -= std::floor(phase);
        // Noise holds one random value per cycle, so a higher pitch changes it more often.
        if (wave == Waveform::Noise) held = noise.range(-1.0f, 1.0f);
    }
    return out;
}

ToneVoice::ToneVoice(const Tone& tone, std::size_t mixSize, Random& noise) : tone_(tone) {
    // Leaving count_ at 0 makes render return true at once, and no noise value is drawn. It also
    // keeps an empty mix away from the modulo in render.
    if (mixSize == 0 || tone.startHz <= 0 || tone.volume <= 0) return; // nothing to add
    const float rate = float(kAudioSampleRate);
    first_ = std::llround(double(tone.delay) * rate);
    // At least one sample, as count_ is a divisor below.
    count_ = std::max(1LL, std::llround(double(tone.length()) * rate));

    const float endHz = tone.endHz > 0 ? tone.endHz : tone.startHz;
    // An exponential sweep is a constant ratio per sample.
    sweepPerSample_ = std::pow(double(endHz) / double(tone.startHz), 1.0 / double(count_));
    hz_ = tone.startHz;

    unison_ = tone.unisonCents > 0 && tone.wave != Waveform::Noise;
    // Dividing by 2400 instead of 1200 gives each twin half the detuning: at 10 cents one goes 5
    // down and the other 5 up.
    detune_ = unison_ ? std::exp2(double(tone.unisonCents) / 2400.0) : 1.0;

    lowPass_ = tone.lowPassHz > 0;
    lowPassSweeps_ = lowPass_ && tone.lowPassEndHz > 0 && tone.lowPassEndHz != tone.lowPassHz;
    lowPassCoeff_ = lowPass_ ? onePole(tone.lowPassHz) : 1.0f;
    highPassCoeff_ = tone.highPassHz > 0 ? onePole(tone.highPassHz) : 0.0f;

    vibrato_ = tone.vibratoSemitones > 0 && tone.vibratoHz > 0;
    vibratoStep_ = double(tone.vibratoHz) / rate;

    b_.phase = 0.25; // start the detuned twin out of phase so the pair does not begin with a spike
    if (tone.wave == Waveform::Noise) a_.held = noise.range(-1.0f, 1.0f);
}

bool ToneVoice::render(std::vector<float>& mix, Random& noise, bool wrap, long long samples) {
    const Tone& tone = tone_;
    const float rate = float(kAudioSampleRate);
    const long long size = static_cast<long long>(mix.size());
    // The sum must not overflow: renderTone passes the largest value, but to a fresh voice whose
    // done_ is 0.
    const long long end = std::min(count_, done_ + std::max(0LL, samples));
    // `i` is a reference to done_, so the loop itself records how far the tone has come.
    for (long long& i = done_; i < end; ++i) {
        long long at = first_ + i;
        if (at < 0) continue;
        if (at >= size) {
            if (!wrap) {
                done_ = count_; // the rest falls past the end
                break;
            }
            // In a mix of 1000 samples, position 1150 lands on 150. The modulo also covers tones
            // longer than the mix.
            at %= size;
        }
        const float t = float(i) / rate;
        double step = hz_ / rate;
        if (vibrato_) {
            // Vibrato bends only this sample's step, leaving hz_ to the sweep.
            step *= smallExp2(double(tone.vibratoSemitones) * sineOfPhase(float(vibratoPhase_)) / 12.0);
            vibratoPhase_ += vibratoStep_;
            if (vibratoPhase_ >= 1.0) vibratoPhase_ -= 1.0;
        }

        float x;
        if (unison_)
            x = 0.5f * (a_.next(tone.wave, step / detune_, tone.dutyCycle, noise) +
                        b_.next(tone.wave, step * detune_, tone.dutyCycle, noise));
        else
            x = a_.next(tone.wave, step, tone.dutyCycle, noise);

        if (lowPass_) {
            if (lowPassSweeps_) {
                const float progress = float(i) / float(count_);
                // The cutoff moves linearly in Hz over the whole tone: from 4000 to 1000 it is
                // 2500 halfway.
                lowPassCoeff_ = onePole(tone.lowPassHz + (tone.lowPassEndHz - tone.lowPassHz) * progress);
            }
            lowState_ += lowPassCoeff_ * (x - lowState_);
            x = lowState_;
        }
        if (highPassCoeff_ > 0) {
            // highState_ follows the slow part of the signal; taking it away leaves the high part.
            highState_ += highPassCoeff_ * (x - highState_);
            x -= highState_;
        }
        mix[std::size_t(at)] += x * tone.volume * envelopeLevel(tone.envelope, t, tone.duration);
        hz_ *= sweepPerSample_;
    }
    return done_ >= count_;
}

void renderTone(const Tone& tone, std::vector<float>& mix, Random& noise, bool wrap) {
    ToneVoice voice(tone, mix.size(), noise);
    voice.render(mix, noise, wrap, std::numeric_limits<long long>::max());
}

Pcm toPcm(const std::vector<float>& mix, float peak) {
    float loudest = 0;
    for (const float v : mix)
        loudest = std::max(loudest, std::fabs(v));
    // Quiet mixes are raised as well as loud ones lowered: loudest 2.0 with peak 0.5 gives 0.25.
    // Silence gets 0, avoiding a division by zero.
    const float scale = loudest > 0 ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
    Pcm pcm;
    pcm.samples.reserve(mix.size());
    for (const float v : mix) {
        const long s = roundToLong(v * scale * 32767.0f);
        pcm.samples.push_back(std::int16_t(std::clamp(s, -32767L, 32767L)));
    }
    return pcm;
}

} // namespace audio_detail

namespace audio_detail {

namespace {
// The clip lasts until the latest end of a tone, not the sum: tones ending at 0.4 s and 0.2 s need
// 0.4 s. No tones give 0 samples.
std::size_t recipeSampleCount(const SoundRecipe& recipe) {
    float seconds = 0;
    for (const Tone& tone : recipe.tones)
        seconds = std::max(seconds, tone.delay + tone.length());
    return std::size_t(std::ceil(double(seconds) * kAudioSampleRate));
}
} // namespace

SoundRender::SoundRender(const SoundRecipe& recipe)
    : recipe_(recipe), mix_(recipeSampleCount(recipe), 0.0f), noise_(recipe.seed) {}

// Needs a tone left to render, so check done() first. Without wrapping, samples past the end are
// dropped.
void SoundRender::renderNext() {
    if (!voice_) voice_.emplace(recipe_.tones[tone_], mix_.size(), noise_);
    if (!voice_->render(mix_, noise_, false, kSamplesPerStep)) return;
    voice_.reset();
    ++tone_;
}

Pcm SoundRender::finish() {
    while (!done())
        renderNext();
    return toPcm(mix_, recipe_.peak);
}

} // namespace audio_detail

Pcm synthesize(const SoundRecipe& recipe) {
    return audio_detail::SoundRender(recipe).finish();
}

} // namespace sw
