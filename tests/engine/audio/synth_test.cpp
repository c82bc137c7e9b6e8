/*
 * Checks synthesis and sequencing by measuring the result rather than comparing it with stored
 * audio: length, peak, pitch from zero crossings and steepness between samples. The synthesis
 * tests mostly start from the recipe made by `single` and change one property. The sequencer tests
 * check the notes that text and rhythm patterns turn into, with times in beats, and then the loop
 * that renderSong makes from such notes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"

namespace sw {
namespace {

// Samples at which the waveform crosses zero upwards, per second: a rough pitch estimate.
float risingCrossingsPerSecond(const Pcm& pcm) {
    // Compares each sample with the one before it, hence the start at 1. The count is divided by
    // the clip's length, so the clip must not be empty.
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i)
        if (pcm.samples[i - 1] < 0 && pcm.samples[i] >= 0) ++crossings;
    return float(crossings) / pcm.seconds();
}

SoundRecipe single(Waveform wave, float hz, float seconds) {
    Tone tone;
    tone.wave = wave;
    tone.startHz = hz;
    tone.duration = seconds;
    // Attack and release of 1 ms with full level between them, so the envelope hardly affects
    // pitch or peak. The release follows the tone's duration, which is why 0.5 s renders as 0.501
    // s.
    tone.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.001f};
    return SoundRecipe{{tone}};
}

TEST(Synth, EveryWaveformSoundsAtItsPitchAndPeak) {
    for (const Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        const Pcm pcm = synthesize(single(wave, 441, 0.5f));
        EXPECT_NEAR(pcm.seconds(), 0.501f, 0.002f);
        // Peaks are normalised to 0.7 of the 16-bit maximum, which is 22936.
        EXPECT_NEAR(pcm.peak(), int(0.7f * 32767), 2);
        // Over half a second one crossing more or less shifts the estimate by about 2 Hz, so a
        // tolerance of 10 allows for about five.
        EXPECT_NEAR(risingCrossingsPerSecond(pcm), 441, 10) << int(wave);
    }
}

TEST(Synth, NoiseIsDeterministicPerSeedAndDiffersAcrossSeeds) {
    SoundRecipe recipe = single(Waveform::Noise, 44100, 0.2f);
    const Pcm a = synthesize(recipe);
    EXPECT_EQ(synthesize(recipe).samples, a.samples);
    // Nothing but the seed changes, so the difference must come from the noise itself.
    recipe.seed = 2;
    EXPECT_NE(synthesize(recipe).samples, a.samples);
    EXPECT_GT(a.peak(), 0);
}

TEST(Synth, PitchSweepMovesFromStartToEnd) {
    SoundRecipe recipe = single(Waveform::Sine, 200, 1.0f);
    recipe.tones[0].endHz = 800;
    const Pcm pcm = synthesize(recipe);
    const std::size_t half = pcm.samples.size() / 2;
    Pcm early, late;
    early.samples.assign(pcm.samples.begin(), pcm.samples.begin() + long(half));
    late.samples.assign(pcm.samples.begin() + long(half), pcm.samples.end());
    // Exponential sweep: the first half spans 200..400 Hz, the second 400..800 Hz.
    EXPECT_NEAR(risingCrossingsPerSecond(early), 290, 25);
    // The mean pitch of an exponential sweep is its span divided by the log of its ratio: 200 / ln
    // 2 is about 289 and 400 / ln 2 about 577. A linear sweep would average 350 and 650, outside
    // both tolerances.
    EXPECT_NEAR(risingCrossingsPerSecond(late), 580, 40);
}

TEST(Synth, EnvelopeShapesTheLoudnessOverTime) {
    SoundRecipe recipe = single(Waveform::Square, 100, 0.2f);
    // The 0.3 s release starts when the 0.2 s tone ends, so the clip lasts 0.5 s.
    recipe.tones[0].envelope = Envelope{0.1f, 0.0f, 1.0f, 0.3f};
    const Pcm pcm = synthesize(recipe);
    EXPECT_NEAR(pcm.seconds(), 0.5f, 0.001f);
    // Loudest sample over one period (10 ms) from time t.
    auto level = [&](float t) {
        int most = 0;
        const auto from = std::size_t(t * kAudioSampleRate);
        for (std::size_t i = from; i < from + kAudioSampleRate / 100 && i < pcm.samples.size(); ++i)
            most = std::max(most, std::abs(int(pcm.samples[i])));
        return most;
    };
    // The window from 20 to 30 ms reaches at most 0.3 of a linear 0.1 s attack, just under a
    // third.
    EXPECT_LT(level(0.02f), level(0.15f) / 3); // still rising in the attack
    // 0.45 s is 0.25 s into the 0.3 s release, which leaves about a sixth of the level.
    EXPECT_LT(level(0.45f), level(0.15f) / 4); // fading in the release
    EXPECT_LT(std::abs(int(pcm.samples.back())), 20);
}

TEST(Synth, LowPassSoftensASquareWave) {
    SoundRecipe harsh = single(Waveform::Square, 1000, 0.2f);
    SoundRecipe soft = harsh;
    // The cutoff lies below the 1000 Hz fundamental, so the sharp edges of the square must shrink
    // strongly.
    soft.tones[0].lowPassHz = 300;
    // Both are normalised to the same peak; the steepest step shows the high partials that are left.
    auto steepest = [](const Pcm& pcm) {
        int most = 0;
        for (std::size_t i = 1; i < pcm.samples.size(); ++i)
            most = std::max(most, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
        return most;
    };
    EXPECT_LT(steepest(synthesize(soft)), steepest(synthesize(harsh)) / 4);
}

TEST(Synth, EmptyRecipeGivesAnEmptyClip) {
    EXPECT_TRUE(synthesize(SoundRecipe{}).samples.empty());
}

TEST(Synth, MidiA4Is440) {
    EXPECT_FLOAT_EQ(midiToHz(69), 440.0f);
    // Note 60 is nine semitones below 69: 440 * 2^(-9/12) = 261.63.
    EXPECT_NEAR(midiToHz(60), 261.63f, 0.01f);
}

TEST(Sequencer, ParsesTheNoteNotation) {
    // Starts at beat 4. A token without a length takes the previous one, so F#4 and the rest both
    // last 0.5. The bar line takes no time, which puts Bb3 at 6.5 and the chord at 8.5, its three
    // notes sharing one start.
    const NoteParse parse = parseNotes("C4 E4:0.5 F#4 | - Bb3:2 C4+E4+G4:1", 4);
    ASSERT_EQ(parse.error, "");
    ASSERT_EQ(parse.notes.size(), 7u);
    struct Expect {
        float beat, beats;
        int midi;
    };
    const Expect expected[] = {{4, 1, 60},    {5, 0.5f, 64}, {5.5f, 0.5f, 66}, {6.5f, 2, 58},
                               {8.5f, 1, 60}, {8.5f, 1, 64}, {8.5f, 1, 67}};
    for (std::size_t i = 0; i < parse.notes.size(); ++i) {
        EXPECT_FLOAT_EQ(parse.notes[i].beat, expected[i].beat) << i;
        EXPECT_FLOAT_EQ(parse.notes[i].beats, expected[i].beats) << i;
        EXPECT_EQ(parse.notes[i].midi, expected[i].midi) << i;
    }
    EXPECT_FLOAT_EQ(parse.endBeat, 9.5f);
}

TEST(Sequencer, RejectsBadTokensWithAMessage) {
    // In order: an unknown letter, no octave, a zero length, a length that is no number, a sharp
    // without an octave, a two-digit octave and a chord with nothing after the plus.
    for (const char* text : {"H4", "C", "C4:0", "C4:x", "C#", "C44", "C4+"}) {
        const NoteParse parse = parseNotes(text);
        EXPECT_FALSE(parse.error.empty()) << text;
    }
}

TEST(Sequencer, RhythmStepsBecomeHits) {
    // Steps are 0.25 beat apart from beat 1, so the hits fall on 1, 1.5 and 2. Dots add no note,
    // and 'o' is a softer hit than full velocity.
    const auto notes = parseRhythm("x.o.x", 0.25f, 36, 1);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_FLOAT_EQ(notes[1].beat, 1.5f);
    EXPECT_FLOAT_EQ(notes[1].velocity, 0.55f);
    EXPECT_FLOAT_EQ(notes[2].beat, 2.0f);
}

TEST(Sequencer, SongIsExactlyOneLoopLongAndTailsWrapToTheStart) {
    Song song;
    song.bpm = 120;
    song.beats = 4; // 2 seconds
    Track track;
    track.instrument.wave = Waveform::Sine;
    track.instrument.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.4f};
    // The note covers 1.5 to 2 s, so its 0.4 s release falls past the end of the loop and is mixed
    // into the first 0.4 s. That leaves silence at 0.8 s.
    track.notes = parseNotes("- - - A4").notes; // the last beat, with a long release
    song.tracks.push_back(track);
    const Pcm pcm = renderSong(song);
    EXPECT_EQ(pcm.samples.size(), 2u * kAudioSampleRate);
    // Silent in the middle, but the release rings at the start of the loop.
    EXPECT_EQ(pcm.samples[std::size_t(0.8f * kAudioSampleRate)], 0);
    int startPeak = 0;
    for (std::size_t i = 0; i < std::size_t(0.1f * kAudioSampleRate); ++i)
        startPeak = std::max(startPeak, std::abs(int(pcm.samples[i])));
    EXPECT_GT(startPeak, 1000);
    EXPECT_EQ(renderSong(song).samples, pcm.samples);
}

} // namespace
} // namespace sw
