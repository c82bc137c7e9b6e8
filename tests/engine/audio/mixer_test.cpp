// The master stage: whatever is thrown at the mix, nothing passes the ceiling and no offset stays;
// effects come through over the music; beds glide to their level and loop without a click.
#include <algorithm>
#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"

namespace sw {
namespace {

Pcm constant(float value, float seconds) {
    Pcm p;
    p.samples.assign(std::size_t(seconds * kAudioSampleRate), std::int16_t(value * 32767));
    return p;
}

Pcm sine(float hz, float amplitude, float seconds, float offset = 0) {
    Pcm p;
    const auto n = std::size_t(seconds * kAudioSampleRate);
    for (std::size_t i = 0; i < n; ++i)
        p.samples.push_back(std::int16_t(std::lround(
            32767 * (offset + amplitude * std::sin(6.2831853f * hz * float(i) / kAudioSampleRate)))));
    return p;
}

std::vector<std::int16_t> mix(Mixer& mixer, float seconds) {
    std::vector<std::int16_t> out(std::size_t(seconds * kAudioSampleRate));
    mixer.render(out.data(), out.size());
    return out;
}

int peakOf(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (auto v : s)
        peak = std::max(peak, std::abs(int(v)));
    return peak;
}

double meanOf(const std::vector<std::int16_t>& s, std::size_t from) {
    return std::accumulate(s.begin() + std::ptrdiff_t(from), s.end(), 0.0) / double(s.size() - from) /
           32768.0;
}

TEST(Mixer, KeepsEveryLoadUnderTheCeilingAndRemovesTheOffset) {
    const int ceiling = int(32767 * decibelsToGain(-1));
    struct Case {
        const char* what;
        int effects;
        float offset;
    } cases[] = {{"music alone", 0, 0},
                 {"music and one effect", 1, 0},
                 {"twelve full-scale effects at once", 12, 0},
                 {"music carrying an offset", 4, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pcm music = sine(110, 0.9f, 2, c.offset);
        const Pcm hit = sine(440, 0.99f, 1.5f);
        Mixer mixer;
        mixer.playMusic("m", music);
        for (int i = 0; i < c.effects; ++i)
            mixer.playSound("e", hit);
        const auto out = mix(mixer, 3);
        EXPECT_LE(peakOf(out), ceiling);
        EXPECT_LT(std::fabs(meanOf(out, kAudioSampleRate)), 0.001);
    }
}

TEST(Mixer, EffectsDuckTheMusicAndBedsGlideToTheirLevel) {
    const Pcm music = sine(200, 0.45f, 1);
    const Pcm coin = sine(1000, 0.7f, 0.3f);
    const Pcm bed = constant(0.3f, 0.5f);
    Mixer mixer;
    mixer.playMusic("m", music);
    const int alone = peakOf(mix(mixer, 0.5f));
    mixer.playSound("coin", coin);
    mix(mixer, 0.28f);
    mixer.stopAllSounds();
    // Straight after the effect the music is still held down, then comes back.
    EXPECT_LT(peakOf(mix(mixer, 0.02f)), alone * 0.8);
    EXPECT_GT(peakOf(mix(mixer, 1.5f)), alone * 0.9);

    mixer.setBed("sea", bed, 0.5f);
    mix(mixer, 0.05f);
    EXPECT_LT(mixer.bedLevel("sea"), 0.25f); // gliding, not jumping
    mix(mixer, 2);
    EXPECT_NEAR(mixer.bedLevel("sea"), 0.5f, 0.01f);
    mixer.setSoundsMuted(true);
    mixer.stopAllMusic();
    mix(mixer, 1);
    EXPECT_EQ(peakOf(mix(mixer, 0.1f)), 0); // a bed is an effect: muted with them
}

TEST(Mixer, ALoopEndsWhereItStarts) {
    const Pcm loop = seamlessLoop(sine(37, 0.8f, 1.0f), 0.25f);
    ASSERT_EQ(loop.samples.size(), std::size_t(0.75f * kAudioSampleRate));
    // The step across the seam is no larger than the clip's own steps.
    int largest = 0;
    for (std::size_t i = 1; i < loop.samples.size(); ++i)
        largest = std::max(largest, std::abs(loop.samples[i] - loop.samples[i - 1]));
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), largest + 1);
}

} // namespace
} // namespace sw
