/*
 * Builds the game's whole sound world as data: effects are lists of synthesised tones, and music
 * is note strings plus step patterns. Small functions each return one recipe, while trackPlans()
 * returns one plan per tune and buildSong() turns a plan into tracks for lead, accompaniment, bass
 * and drums. addGameAudioBank() ties it together and hands everything to the audio manager under
 * its name. Effects are matched to their names by position alone, so the order of the recipes
 * there must follow the order of the enumeration. Text errors in a tune are logged, and the tune
 * is still registered.
 */
#include "game/art/game_audio_bank.h"

#include <iterator>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "game/data/game_enums.h"

namespace sw {

namespace {

using W = Waveform;

// Index
//   1. Sound effects, one recipe per identifier
//   2. Music: shared instruments and the helpers that turn chords into bass and accompaniment
//   3. Music: one melody, chord progression and groove per track
//   4. The registered names, taken from the game's enumerations

// ---------------------------------------------------------------------------------------------
// 1. Sound effects
// ---------------------------------------------------------------------------------------------

constexpr Envelope kPluck{0.002f, 0.08f, 0.4f, 0.12f};
// The third number is the level a held note settles at. Here it is zero, so a bell only ever dies
// away, however long its tone is asked to last; kSoft below holds at 0.8 instead.
constexpr Envelope kBell{0.002f, 0.3f, 0.0f, 0.4f};
constexpr Envelope kSoft{0.02f, 0.1f, 0.8f, 0.2f};

// The chugs start every 0.14 s, so the eighth begins at 7 * 0.14 = 0.98 s and ends at 1.03 s,
// inside the 1.1 s drone. Adding chugs or widening the gap means lengthening the drone too, or the
// last ones will putter on without it.
SoundRecipe boatEngine() {
    // A low two-stroke putter: eight chugs of filtered noise over a steady saw drone.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Saw,
                       .startHz = 55,
                       .duration = 1.1f,
                       .volume = 0.5f,
                       .envelope = {0.05f, 0.1f, 0.9f, 0.15f},
                       .lowPassHz = 260});
    for (int i = 0; i < 8; ++i)
        r.tones.push_back({.wave = W::Noise,
                           .startHz = 900,
                           .delay = 0.14f * float(i),
                           .duration = 0.05f,
                           .volume = 0.9f,
                           .envelope = {0.003f, 0.05f, 0.0f, 0.04f},
                           .lowPassHz = 500});
    // Recipes that contain noise set a seed of their own, and no two in this bank share one; the
    // recipes made of pitched tones alone leave the seed at its default.
    r.seed = 11;
    return r;
}

SoundRecipe coin() {
    // The classic two-step chime: a short low note, then a ringing fourth above.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Square,
                       .startHz = 988,
                       .duration = 0.06f,
                       .volume = 0.6f,
                       .envelope = {0.001f, 0.02f, 0.8f, 0.01f},
                       .dutyCycle = 0.25f,
                       .lowPassHz = 6000});
    // The delay leaves 0.01 s after the end of the first note's 0.06 s, so the two pitches are
    // heard as separate steps and not as a chord.
    r.tones.push_back({.wave = W::Square,
                       .startHz = 1319,
                       .delay = 0.07f,
                       .duration = 0.12f,
                       .volume = 0.6f,
                       .envelope = {0.001f, 0.1f, 0.5f, 0.18f},
                       .dutyCycle = 0.25f,
                       .lowPassHz = 6000});
    return r;
}

SoundRecipe sonar() {
    // A sonar ping with a fainter echo.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Sine,
                       .startHz = 1180,
                       .endHz = 1120,
                       .duration = 0.05f,
                       .envelope = {0.003f, 0.05f, 0.6f, 0.9f},
                       .vibratoHz = 6,
                       .vibratoSemitones = 0.1f});
    // The echo repeats the ping's pitches at under a third of its volume, and without the vibrato,
    // so it reads as a reflection and not as a second ping.
    r.tones.push_back({.wave = W::Sine,
                       .startHz = 1180,
                       .endHz = 1120,
                       .delay = 0.55f,
                       .duration = 0.05f,
                       .volume = 0.3f,
                       .envelope = {0.003f, 0.05f, 0.6f, 0.7f}});
    return r;
}

SoundRecipe repairing() {
    // A ratchet of clicks under a rising, wobbling glow.
    SoundRecipe r;
    // The glow climbs exactly one octave, 392 to 784 Hz, in 0.55 s. The last of the five clicks
    // starts at 4 * 0.11 = 0.44 s, so the ratchet stops just before the glow does.
    r.tones.push_back({.wave = W::Triangle,
                       .startHz = 392,
                       .endHz = 784,
                       .duration = 0.55f,
                       .volume = 0.7f,
                       .envelope = kSoft,
                       .vibratoHz = 9,
                       .vibratoSemitones = 0.4f});
    for (int i = 0; i < 5; ++i)
        r.tones.push_back({.wave = W::Noise,
                           .startHz = 12000,
                           .delay = 0.11f * float(i),
                           .duration = 0.015f,
                           .volume = 0.5f,
                           .envelope = {0.001f, 0.01f, 0.0f, 0.02f},
                           .highPassHz = 2500});
    r.seed = 3;
    return r;
}

SoundRecipe crash() {
    // A wooden thud and a splintering burst that darkens as it dies.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Sine,
                       .startHz = 130,
                       .endHz = 38,
                       .duration = 0.18f,
                       .envelope = {0.001f, 0.15f, 0.3f, 0.2f}});
    // The falling low-pass does the darkening: it closes from 4000 to 250 Hz while the noise
    // sounds, so the sharp splinters go first and what remains blends with the thud.
    r.tones.push_back({.wave = W::Noise,
                       .startHz = 30000,
                       .duration = 0.25f,
                       .volume = 0.8f,
                       .envelope = {0.001f, 0.2f, 0.2f, 0.3f},
                       .lowPassHz = 4000,
                       .lowPassEndHz = 250});
    r.seed = 4;
    return r;
}

SoundRecipe retroPowerUp() {
    // A fast upward zap followed by a three-note arpeggio.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Square,
                       .startHz = 220,
                       .endHz = 1400,
                       .duration = 0.12f,
                       .volume = 0.6f,
                       .envelope = {0.001f, 0.05f, 0.7f, 0.02f},
                       .dutyCycle = 0.5f});
    // These are the notes of a C major chord going up. The first starts at 0.14 s, 0.02 s after
    // the zap's duration ends, and the last at 0.14 + 2 * 0.06 = 0.26 s. The narrower duty cycle
    // makes them thinner than the zap.
    const float arp[] = {1047, 1319, 1568};
    for (int i = 0; i < 3; ++i)
        r.tones.push_back({.wave = W::Square,
                           .startHz = arp[i],
                           .delay = 0.14f + 0.06f * float(i),
                           .duration = 0.05f,
                           .volume = 0.5f,
                           .envelope = kPluck,
                           .dutyCycle = 0.125f});
    return r;
}

SoundRecipe chestOpen() {
    // A hinge creak, then a little sparkle of bells.
    SoundRecipe r;
    // The vibrato is far too fast and wide to be heard as a singing wobble: at 23 times a second
    // and 1.2 semitones it roughens the saw into a creak.
    r.tones.push_back({.wave = W::Saw,
                       .startHz = 140,
                       .endHz = 230,
                       .duration = 0.35f,
                       .volume = 0.5f,
                       .envelope = {0.03f, 0.1f, 0.8f, 0.05f},
                       .vibratoHz = 23,
                       .vibratoSemitones = 1.2f,
                       .lowPassHz = 1200});
    // The bells wait for the hinge: the creak lasts 0.35 s and they start at 0.38, 0.45 and 0.52
    // s.
    const float bells[] = {1568, 2093, 2637};
    for (int i = 0; i < 3; ++i)
        r.tones.push_back({.wave = W::Sine,
                           .startHz = bells[i],
                           .delay = 0.38f + 0.07f * float(i),
                           .duration = 0.05f,
                           .volume = 0.6f,
                           .envelope = kBell});
    return r;
}

SoundRecipe buttonClick() {
    // A short woody tick.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Triangle,
                       .startHz = 1600,
                       .endHz = 900,
                       .duration = 0.025f,
                       .envelope = {0.001f, 0.02f, 0.2f, 0.02f}});
    // The noise lasts only 6 ms of the 25 ms tick and has its lows removed, so it adds the hard
    // edge of the click while the triangle supplies the body.
    r.tones.push_back({.wave = W::Noise,
                       .startHz = 30000,
                       .duration = 0.006f,
                       .volume = 0.4f,
                       .envelope = {0.0005f, 0.005f, 0.0f, 0.005f},
                       .highPassHz = 3000});
    r.seed = 7;
    return r;
}

SoundRecipe collectCoin() {
    // A bright rising three-bell run (distinct from the two-step wallet chime).
    SoundRecipe r;
    const float notes[] = {784, 988, 1175, 1568};
    // Each note starts 0.045 s after the one before, at 0, 0.045, 0.09 and 0.135 s. The bell
    // envelope fades far more slowly than that, so the notes ring into each other.
    for (int i = 0; i < 4; ++i)
        r.tones.push_back({.wave = W::Sine,
                           .startHz = notes[i],
                           .delay = 0.045f * float(i),
                           .duration = 0.03f,
                           .volume = 0.8f,
                           .envelope = kBell,
                           .unisonCents = 6});
    return r;
}

// The pitches step down a semitone at a time: 392, 370, 349, then 330 Hz. The first three start
// 0.3 s apart and the last is given its delay by hand, 3 * 0.3 = 0.9 s, so a change to the spacing
// or the number of notes in the loop must be carried over to it. It then sags about two more
// semitones, to 290 Hz.
SoundRecipe death() {
    // The sad trombone: four falling notes, the last one sagging and wobbling.
    SoundRecipe r;
    const float notes[] = {392, 370, 349};
    for (int i = 0; i < 3; ++i)
        r.tones.push_back({.wave = W::Saw,
                           .startHz = notes[i],
                           .delay = 0.3f * float(i),
                           .duration = 0.22f,
                           .volume = 0.7f,
                           .envelope = kSoft,
                           .lowPassHz = 1400});
    r.tones.push_back({.wave = W::Saw,
                       .startHz = 330,
                       .endHz = 290,
                       .delay = 0.9f,
                       .duration = 0.7f,
                       .volume = 0.7f,
                       .envelope = kSoft,
                       .vibratoHz = 5,
                       .vibratoSemitones = 0.5f,
                       .lowPassHz = 1400,
                       .lowPassEndHz = 500});
    return r;
}

SoundRecipe playButton() {
    // A whoosh up into a bright major chord.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Noise,
                       .startHz = 30000,
                       .duration = 0.15f,
                       .volume = 0.4f,
                       .envelope = {0.08f, 0.05f, 0.5f, 0.05f},
                       .lowPassHz = 500,
                       .lowPassEndHz = 6000});
    // The chord's delay equals the whoosh's duration, so the rush of noise leads straight into it.
    // The four pitches are C, E, G and the C above, struck together.
    for (const float hz : {523.0f, 659.0f, 784.0f, 1047.0f})
        r.tones.push_back({.wave = W::Triangle,
                           .startHz = hz,
                           .delay = 0.15f,
                           .duration = 0.12f,
                           .volume = 0.5f,
                           .envelope = kPluck,
                           .unisonCents = 8});
    r.seed = 10;
    return r;
}

SoundRecipe shieldDown() {
    // The shield collapsing: a falling, fizzing sweep.
    SoundRecipe r;
    // The pitch and the low-pass fall together, 880 to 180 Hz and 3000 to 400 Hz, so the sound
    // loses brightness as well as height. shieldUp() moves both the other way.
    r.tones.push_back({.wave = W::Saw,
                       .startHz = 880,
                       .endHz = 180,
                       .duration = 0.4f,
                       .volume = 0.7f,
                       .envelope = {0.005f, 0.1f, 0.7f, 0.1f},
                       .vibratoHz = 14,
                       .vibratoSemitones = 0.6f,
                       .unisonCents = 15,
                       .lowPassHz = 3000,
                       .lowPassEndHz = 400});
    return r;
}

SoundRecipe shieldUp() {
    // The shield forming: a rising shimmer that settles on a bright fifth.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Saw,
                       .startHz = 220,
                       .endHz = 880,
                       .duration = 0.35f,
                       .volume = 0.6f,
                       .envelope = {0.02f, 0.1f, 0.8f, 0.05f},
                       .unisonCents = 20,
                       .lowPassHz = 600,
                       .lowPassEndHz = 4000});
    // The two chime notes enter at 0.33 s, 0.02 s before the sweep's 0.35 s are over, which covers
    // the join between them.
    r.tones.push_back({.wave = W::Sine,
                       .startHz = 1319,
                       .delay = 0.33f,
                       .duration = 0.1f,
                       .volume = 0.5f,
                       .envelope = kBell,
                       .vibratoHz = 7,
                       .vibratoSemitones = 0.15f});
    r.tones.push_back({.wave = W::Sine,
                       .startHz = 1760,
                       .delay = 0.33f,
                       .duration = 0.1f,
                       .volume = 0.4f,
                       .envelope = kBell});
    return r;
}

SoundRecipe boatSelect() {
    // A confident two-note confirm, low then high.
    SoundRecipe r;
    r.tones.push_back(
        {.wave = W::Triangle, .startHz = 659, .duration = 0.08f, .volume = 0.8f, .envelope = kPluck});
    r.tones.push_back({.wave = W::Triangle,
                       .startHz = 880,
                       .delay = 0.1f,
                       .duration = 0.16f,
                       .volume = 0.8f,
                       .envelope = kPluck,
                       .vibratoHz = 6,
                       .vibratoSemitones = 0.1f});
    // A quiet square wave an octave under the 880 Hz note, with the same delay and duration,
    // thickens it without being heard as a third note.
    r.tones.push_back({.wave = W::Square,
                       .startHz = 440,
                       .delay = 0.1f,
                       .duration = 0.16f,
                       .volume = 0.2f,
                       .envelope = kPluck,
                       .dutyCycle = 0.3f,
                       .lowPassHz = 1500});
    return r;
}

SoundRecipe startingEngine() {
    // A starter motor cranking faster and faster until the engine catches and revs.
    SoundRecipe r;
    float at = 0;
    for (int i = 0; i < 7; ++i) {
        r.tones.push_back({.wave = W::Noise,
                           .startHz = 700,
                           .delay = at,
                           .duration = 0.05f,
                           .volume = 0.8f,
                           .envelope = {0.003f, 0.05f, 0.0f, 0.05f},
                           .lowPassHz = 700});
        // The gap shrinks by 0.02 s per crank: 0.20, 0.18, 0.16 down to 0.08 s, which places the
        // cranks at 0, 0.20, 0.38, 0.54, 0.68, 0.80 and 0.90 s. After the loop the sum is 0.98 s,
        // and the engine tone uses it as its delay. The gap would reach zero at i = 10 and turn
        // negative after that, so a longer cranking needs a smaller step.
        at += 0.2f - 0.02f * float(i);
    }
    r.tones.push_back({.wave = W::Saw,
                       .startHz = 45,
                       .endHz = 95,
                       .delay = at,
                       .duration = 0.6f,
                       .volume = 0.8f,
                       .envelope = {0.02f, 0.2f, 0.8f, 0.3f},
                       .unisonCents = 25,
                       .lowPassHz = 400,
                       .lowPassEndHz = 900});
    r.seed = 14;
    return r;
}

// The sea under the boat: two beds and a splash. The beds loop, so their noise is long and even.
SoundRecipe seaWaves() {
    // Swells: low rumbling noise that rises and falls every second or two, never quite silent.
    SoundRecipe r;
    // The gaps between swells vary from 0.8 to 1.3 s, and every second swell is quieter, so that
    // the repeat of the loop is harder to notice than with an even beat.
    const float starts[] = {0.0f, 1.3f, 2.1f, 3.4f, 4.6f, 5.5f, 6.8f};
    for (std::size_t i = 0; i < std::size(starts); ++i)
        r.tones.push_back({.wave = W::Noise,
                           .startHz = 9000,
                           .delay = starts[i],
                           .duration = 1.2f,
                           .volume = i % 2 == 0 ? 1.0f : 0.75f,
                           .envelope = {0.7f, 0.4f, 0.7f, 1.1f},
                           .lowPassHz = 520,
                           .lowPassEndHz = 300});
    // This quiet floor fills the troughs between swells. It runs for 8.5 s, past the last swell's
    // 6.8 + 1.2 = 8.0 s; if a swell is added at the end, lengthen the floor as well.
    r.tones.push_back({.wave = W::Noise,
                       .startHz = 6000,
                       .duration = 8.5f,
                       .volume = 0.35f,
                       .envelope = {0.3f, 0.1f, 1.0f, 0.3f},
                       .lowPassHz = 380});
    // The two sea beds and the splash set a peak of their own, while the other effects keep the
    // default.
    r.peak = 0.5f;
    r.seed = 31;
    return r;
}

SoundRecipe wakeHiss() {
    // The foam along the hull: a steady, bright hiss.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Noise,
                       .startHz = 44100,
                       .duration = 4.0f,
                       .envelope = {0.2f, 0.1f, 1.0f, 0.2f},
                       .lowPassHz = 7000,
                       .highPassHz = 1800});
    // A duller second layer swells from 1.5 to 3.0 s, well inside the 4 s of the first. That
    // leaves the start and end of the loop to the steady hiss alone, so the seam has no swell cut
    // through it.
    r.tones.push_back({.wave = W::Noise,
                       .startHz = 44100,
                       .delay = 1.5f,
                       .duration = 1.5f,
                       .volume = 0.5f,
                       .envelope = {0.6f, 0.2f, 0.8f, 0.6f},
                       .lowPassHz = 4000,
                       .highPassHz = 900});
    r.peak = 0.4f;
    r.seed = 32;
    return r;
}

SoundRecipe seaSplash() {
    // Water thrown up by a crash: a wide burst that darkens as it falls back, over a soft thump.
    SoundRecipe r;
    r.tones.push_back({.wave = W::Noise,
                       .startHz = 30000,
                       .duration = 0.35f,
                       .envelope = {0.004f, 0.25f, 0.35f, 0.45f},
                       .lowPassHz = 6000,
                       .lowPassEndHz = 500});
    // The thump drops an octave, 90 to 45 Hz, and is over long before the spray, so the splash
    // starts with weight and ends as water only.
    r.tones.push_back({.wave = W::Sine,
                       .startHz = 90,
                       .endHz = 45,
                       .duration = 0.15f,
                       .volume = 0.6f,
                       .envelope = {0.002f, 0.12f, 0.2f, 0.2f}});
    r.peak = 0.6f;
    r.seed = 33;
    return r;
}

// ---------------------------------------------------------------------------------------------
// 2. Music: instruments and helpers
// ---------------------------------------------------------------------------------------------

constexpr int kKick = 48;   // the pitch a kick starts from before it drops
// In the usual MIDI tuning, 135 is 440 * 2^((135 - 69) / 12), or about 19900 Hz. The snare and hat
// both use it, so their filters and envelopes are what tell them apart.
constexpr int kNoise = 135; // noise held at ~20 kHz: plain hiss

// The drop of 24 semitones is two octaves: from kKick, 48, down to 24, or roughly 131 Hz to 33 Hz.
// That fall is what makes a plain sine sound like a struck drum.
Instrument kick() {
    return {.wave = W::Sine,
            .envelope = {0.001f, 0.12f, 0.0f, 0.03f},
            .volume = 1.0f,
            .pitchSweepSemitones = -24};
}
Instrument snare() {
    return {.wave = W::Noise, .envelope = {0.001f, 0.12f, 0.0f, 0.06f}, .volume = 0.45f, .highPassHz = 900};
}
// Compared with the snare, the hat keeps only the top of the noise, above 6000 Hz instead of 900,
// and dies in about a quarter of the time.
Instrument hat() {
    return {.wave = W::Noise, .envelope = {0.001f, 0.03f, 0.0f, 0.02f}, .volume = 0.22f, .highPassHz = 6000};
}

// The strings are read through pointers and tested for emptiness, so an unused part must be "" and
// not null; the defaults see to that when a plan leaves a field out. Designated initialisers must
// name the fields in the order declared here.
struct Groove {
    const char* kick = ""; // 16 steps of a sixteenth per bar, repeated every bar
    const char* snare = "";
    const char* hat = "";
    const char* bass = ""; // per bar: r = root, f = fifth, o = octave, anything else rests
    const char* comp = ""; // per bar: where the accompaniment strikes the chord; empty = held chords
};

// A track is sixteen bars: the melody over the eight bars of chords, then its answer over the same
// chords, with bass and drums throughout.
constexpr int kPhraseBars = 8;
// The length in beats also comes from this: 16 bars of 4 beats give 64, which at 96 beats a minute
// is a loop of 40 seconds.
constexpr int kLoopBars = 2 * kPhraseBars;

// The plans in trackPlans() fill these fields by position, so the order here is part of their
// meaning: the first note string of a plan is the answer, heard second, and the next one is the
// melody, heard first. Swapping two of the text fields would still compile. The pointers own
// nothing and are meant for string literals.
struct TrackPlan {
    const char* id;
    float bpm;
    const char* answer; // the second eight bars
    const char* melody; // the first eight bars
    const char* chords; // eight bars, played twice
    Instrument lead;
    Instrument bassSound;
    Instrument pad;
    Groove groove;
    std::uint64_t seed;
};

// The chord sounding at `beat`: the notes of the last chord that started at or before it.
std::vector<int> chordAt(const std::vector<Note>& chords, float beat) {
    // Chord lengths are ignored: a chord counts until the next one starts. With chords at beats 24
    // and 26, beat 25.5 gives the first and beat 26 the second. The list need not be sorted, as
    // all of it is scanned. Before the first chord, start stays at -1 and the result is empty. The
    // small tolerance keeps rounding from missing a chord that starts on the beat asked for.
    float start = -1;
    for (const Note& n : chords)
        if (n.beat <= beat + 1e-4f && n.beat > start) start = n.beat;
    std::vector<int> notes;
    // An exact comparison is right here, because start was copied from one of these notes. It
    // relies on the notes of one chord carrying the very same beat.
    for (const Note& n : chords)
        if (n.beat == start) notes.push_back(n.midi);
    return notes;
}

// Turns a one-bar step pattern into notes that follow the chords. Without bass, any of the four
// letters strikes the full chord; with bass, one note is played and x counts as the root. The
// chord is looked up at the moment of the strike, so a note held across a chord change keeps the
// old chord. A pattern should have 16 steps: more would run into the next bar, fewer would leave
// its end silent.
std::vector<Note> barPattern(const std::vector<Note>& chords, const char* steps, int bars, bool bass) {
    std::vector<Note> out;
    const std::string_view pattern(steps);
    for (int bar = 0; bar < bars; ++bar)
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const float beat = float(bar) * 4 + float(i) * 0.25f;
            const char c = pattern[i];
            if (c != 'r' && c != 'f' && c != 'o' && c != 'x') continue;
            const std::vector<int> chord = chordAt(chords, beat);
            if (chord.empty()) continue;
            // Notes hold until the next struck step of the bar.
            std::size_t next = i + 1;
            // Only dots extend a note; any other character ends it, even one that is itself a
            // rest. The search stops at the end of the bar, so nothing is tied over the bar line.
            // In "r.......f......." the r spans 8 steps, or 2 beats, and so does the f.
            while (next < pattern.size() && pattern[next] == '.')
                ++next;
            const float beats = float(next - i) * 0.25f;
            if (!bass) {
                // Sounding only 0.8 of the span leaves a gap before the next strike, which keeps
                // repeated chords crisp. The bass below uses 0.9 and so sounds more connected.
                for (const int midi : chord)
                    out.push_back({beat, beats * 0.8f, midi, 1.0f});
                continue;
            }
            // The lowest note is taken as the root, so chords in the plans must be written with
            // their root at the bottom; an inversion would put the bass on the wrong note. The
            // chord 60, 64, 67 gives a root of 60 - 24 = 36, a fifth of 43 and an octave of 48.
            int root = chord.front();
            for (const int midi : chord)
                root = std::min(root, midi);
            root -= 24;
            const int midi = c == 'f' ? root + 7 : c == 'o' ? root + 12 : root;
            out.push_back({beat, beats * 0.9f, midi, 1.0f});
        }
    return out;
}

// Adds one drum track, or none when the pattern is empty. The pattern is parsed again for each bar
// with the start moved on by 4 beats, so the notes carry positions within the whole song and not
// within their bar.
void addRhythm(Song& song, const Instrument& instrument, const char* steps, int bars, int midi) {
    if (!*steps) return;
    Track track{instrument, {}};
    for (int bar = 0; bar < bars; ++bar)
        for (const Note& n : parseRhythm(steps, 0.25f, midi, float(bar) * 4))
            track.notes.push_back(n);
    song.tracks.push_back(std::move(track));
}

// Parses the texts, checks them, then lays out the tracks. The chords are parsed twice, the second
// time 32 beats later, because the bass and accompaniment need chord positions across all 64
// beats. A mistake in the chord text is therefore reported twice.
Song buildSong(const TrackPlan& plan, Log& log) {
    Song song;
    song.bpm = plan.bpm;
    song.beats = float(kLoopBars) * 4;
    song.seed = plan.seed;
    const float phraseBeats = float(kPhraseBars) * 4;
    struct Part {
        const char* name;
        NoteParse parse;
        float startBeat;
    };
    const Part parts[] = {{"melody", parseNotes(plan.melody, 0), 0},
                          {"answer", parseNotes(plan.answer, phraseBeats), phraseBeats},
                          {"chords", parseNotes(plan.chords, 0), 0},
                          {"chords", parseNotes(plan.chords, phraseBeats), phraseBeats}};
    // The end beat counts from the start of the song, so the part's own start is taken off before
    // comparing: an answer ending at beat 64 lasts 64 - 32 = 32. The exact test suits lengths in
    // halves and quarters, which a float holds without rounding; triplet lengths could fail it by
    // a hair. A failing part is only logged, and its notes are used as they came.
    for (const Part& part : parts) {
        const std::string where = std::string("Audio bank: music '") + plan.id + "', " + part.name;
        if (!part.parse.error.empty())
            log.error(where + ": " + part.parse.error);
        else if (part.parse.endBeat - part.startBeat != phraseBeats)
            log.error(where + " lasts " + std::to_string(part.parse.endBeat - part.startBeat) +
                      " beats instead of " + std::to_string(phraseBeats));
    }
    std::vector<Note> tune = parts[0].parse.notes;
    tune.insert(tune.end(), parts[1].parse.notes.begin(), parts[1].parse.notes.end());
    std::vector<Note> chordNotes = parts[2].parse.notes;
    chordNotes.insert(chordNotes.end(), parts[3].parse.notes.begin(), parts[3].parse.notes.end());
    const NoteParse chords{chordNotes, song.beats, {}};
    song.tracks.push_back({plan.lead, tune});
    // Without a comp pattern the pad plays the chords at their written lengths; with one, the
    // chords only supply the pitches and the pattern sets the rhythm.
    if (*plan.groove.comp)
        song.tracks.push_back({plan.pad, barPattern(chords.notes, plan.groove.comp, kLoopBars, false)});
    else
        song.tracks.push_back({plan.pad, chords.notes});
    song.tracks.push_back({plan.bassSound, barPattern(chords.notes, plan.groove.bass, kLoopBars, true)});
    addRhythm(song, kick(), plan.groove.kick, kLoopBars, kKick);
    addRhythm(song, snare(), plan.groove.snare, kLoopBars, kNoise);
    addRhythm(song, hat(), plan.groove.hat, kLoopBars, kNoise);
    return song;
}

// ---------------------------------------------------------------------------------------------
// 3. Music: the tracks
// ---------------------------------------------------------------------------------------------

std::vector<TrackPlan> trackPlans() {
    // The pad fades in over 0.3 s, so it suits held chords. The tracks that use it have no comp
    // pattern, and those with one bring a pad with a quick attack, since short strikes would be
    // over before this one was heard. Its volume is low because three notes sound at once.
    const Instrument warmPad{.wave = W::Saw,
                             .envelope = {0.3f, 0.5f, 0.7f, 0.6f},
                             .volume = 0.16f,
                             .unisonCents = 12,
                             .lowPassHz = 900};
    const Instrument sineBass{.wave = W::Sine, .envelope = {0.005f, 0.2f, 0.7f, 0.08f}, .volume = 0.8f};
    const Instrument pulseBass{.wave = W::Square,
                               .envelope = {0.003f, 0.1f, 0.6f, 0.05f},
                               .volume = 0.35f,
                               .dutyCycle = 0.5f,
                               .lowPassHz = 700};
    // Each note string must come to 32 beats, or buildSong() logs it. The bars add up when a note
    // without a length keeps the length before it: "G5:2 E5:1 C5" is 2 + 1 + 1 = 4. The ids are
    // typed by hand while gameMusicIds() reads the enumeration, so renaming a track touches both
    // places.
    return {
        // Menu: an easy-going sea tune in C major.
        {"DefaultBGMusic",
         96,
         "G5:2 E5:1 C5 | A5:2 E5:1 C5 | F5:1.5 G5:0.5 A5:1 C6 | B5:2 G5:1 D5 | "
         "C6:1 B5:0.5 A5 G5:1 E5 | A5:1 C6 E6:2 | D6:1 C6 B5 D5 | C5:2 -:2",
         "E5:1 G5 A5:0.5 G5 E5:1 | C5:1 D5:0.5 E5 A4:2 | F5:1 E5:0.5 D5 C5:1 A4 | B4:1 C5:0.5 D5 G4:2 | "
         "E5:1 G5 C6 B5:0.5 A5 | A5:1 G5:0.5 E5 C5:2 | D5:1 E5:0.5 F5 E5:1 D5 | C5:3 -:1",
         "C4+E4+G4:4 A3+C4+E4 F3+A3+C4 G3+B3+D4 C4+E4+G4 A3+C4+E4 F3+A3+C4:2 G3+B3+D4 C4+E4+G4:4",
         {.wave = W::Triangle,
          .envelope = {0.01f, 0.2f, 0.6f, 0.25f},
          .volume = 0.7f,
          .vibratoHz = 5,
          .vibratoSemitones = 0.12f},
         sineBass,
         warmPad,
         {.kick = "x.......x.......", .hat = "....o.......o...", .bass = "r.......f......."},
         101},
        // Boat 1: bright and bouncy in G major.
        {"BoatMusic1",
         128,
         "D6:1 B5:0.5 G5 B5:1 D6 | F#5:1 A5:0.5 F#5 D5:2 | G5:0.5 F#5 E5 F#5 G5:1 B5 | C6:1.5 B5:0.5 A5:1 G5 "
         "| "
         "B5:0.5 A5 G5 A5 B5:1 D6 | A5:1.5 F#5:0.5 A5:1 D6 | E6:1 C6 D6:0.5 C6 B5 A5 | G5:3 -:1",
         "G5:0.5 G5 B5 D6:1 B5:0.5 G5:1 | A5:0.5 F#5 D5:1 A5:0.5 F#5 D5:1 | E5:0.5 G5 B5:1 G5:0.5 E5 B4:1 | "
         "C5:0.5 E5 G5:1 A5 G5 | B5:0.5 D6 B5 G5 D6:1 B5 | A5:0.5 B5 A5 F#5 D5:2 | "
         "E5:0.5 G5 C6:1 D6:0.5 C6 A5:1 | G5:2 D5:1 G4",
         "G3+B3+D4:4 D4+F#4+A4 E3+G3+B3 C4+E4+G4 G3+B3+D4 D4+F#4+A4 C4+E4+G4:2 D4+F#4+A4 G3+B3+D4:4",
         {.wave = W::Square,
          .envelope = {0.003f, 0.1f, 0.5f, 0.1f},
          .volume = 0.45f,
          .dutyCycle = 0.25f,
          .lowPassHz = 5000},
         pulseBass,
         {.wave = W::Square, .envelope = kPluck, .volume = 0.12f, .dutyCycle = 0.5f, .lowPassHz = 1800},
         {.kick = "x...x...x...x...",
          .snare = "....x.......x...",
          .hat = "..o...o...o...o.",
          .bass = "r.o.r.o.f.o.r.o.",
          .comp = "..x...x...x...x."},
         102},
        // Boat 2: a minor-key voyage in D minor.
        {"BoatMusic2",
         112,
         "A4:1 D5 F5 A5 | Bb5:2 A5:1 F5 | G5:1 E5 C5 E5 | F5:1.5 E5:0.5 D5:2 | "
         "D6:1.5 C6:0.5 A5:1 F5 | Bb5:1 A5:0.5 G5 F5:1 D5 | G5:1 Bb5 D6 Bb5 | A5:1 G5:0.5 E5 C#5:2",
         "D5:1.5 A4:0.5 D5 E5 F5:1 | D5:1 Bb4 F5 D5 | E5:1.5 C5:0.5 E5 F5 G5:1 | F5:0.5 E5 D5:3 | "
         "A5:1.5 G5:0.5 F5 E5 D5:1 | F5:1 D5:0.5 Bb4 F5:2 | G5:1 F5:0.5 E5 D5:1 Bb4 | C#5:1 E5 A5:2",
         "D4+F4+A4:4 Bb3+D4+F4 C4+E4+G4 D4+F4+A4 D4+F4+A4 Bb3+D4+F4 G3+Bb3+D4 A3+C#4+E4",
         {.wave = W::Saw,
          .envelope = {0.01f, 0.2f, 0.6f, 0.2f},
          .volume = 0.45f,
          .vibratoHz = 5.5f,
          .vibratoSemitones = 0.15f,
          .unisonCents = 8,
          .lowPassHz = 2500},
         sineBass,
         warmPad,
         {.kick = "x..x..x.x...x...",
          .snare = "....x.......x..o",
          .hat = "o.o.o.o.o.o.o.o.",
          .bass = "r..r..f.r...o..."},
         103},
        // Boat 3: an island calypso in F major.
        {"BoatMusic3",
         118,
         "F5:1 A5:0.5 C6 - A5 F5:1 | E5:1 G5:0.5 C6 - G5 E5:1 | D5:1 F5:0.5 Bb5 - F5 D5:1 | E5:0.5 F5 G5 Bb5 "
         "C6:2 | "
         "A5:0.5 G5 F5 G5 A5:1 C6 | G5:0.5 F5 E5 F5 G5:1 C6 | D6:0.5 C6 Bb5 A5 G5 A5 Bb5 G5 | F5:2 C5:1 F4",
         "C5:0.5 F5 -:0.5 F5 A5 G5 F5:1 | E5:0.5 G5 - G5 C6:1 G5 | D5:0.5 F5 - F5 Bb5:1 A5:0.5 G5 | "
         "E5:0.5 G5 C6:1 Bb5 G5 | A5:0.5 C6 - A5 F5 A5 C6:1 | G5:0.5 E5 - C5 E5:1 G5 | "
         "F5:0.5 D5 Bb4 D5 E5 G5 Bb5:1 | A5:1 C6:0.5 A5 F5:2",
         "F3+A3+C4:4 C4+E4+G4 Bb3+D4+F4 C4+E4+G4 F3+A3+C4 C4+E4+G4 Bb3+D4+F4:2 C4+E4+G4 F3+A3+C4:4",
         {.wave = W::Triangle, .envelope = {0.002f, 0.25f, 0.1f, 0.2f}, .volume = 0.8f},
         sineBass,
         {.wave = W::Sine, .envelope = {0.002f, 0.15f, 0.2f, 0.1f}, .volume = 0.2f, .unisonCents = 10},
         {.kick = "x.....x.x.......",
          .snare = "......x.......x.",
          .hat = "x.ox.ox.x.ox.ox.",
          .bass = "r..f..r.o..f..r.",
          .comp = "..x..x..x.x..x.."},
         104},
        // Boat 4: a racing chiptune in E minor.
        {"BoatMusic4",
         140,
         "B5:1 G5:0.5 E5 B5:1 E6 | E6:1 D6:0.5 C6 G5:2 | F#5:0.5 G5 A5 D6 A5:1 F#5 | D#6:1 B5 F#5 D#5 | "
         "E5:0.25 G5 B5 E6 B5 G5 E5 G5 B5:1 E6 | C6:0.25 G5 E5 G5 C6 E6 C6 G5 E5:2 | D6:0.5 C6 B5 A5 B5 A5 "
         "G5 F#5 | E5:2 B4:1 E5",
         "E5:0.5 B4 E5 G5 B5:1 A5:0.5 G5 | E5:0.5 G5 C6:1 B5:0.5 A5 G5:1 | F#5:0.5 A5 D6:1 C6:0.5 B5 A5:1 | "
         "B5:1 A5:0.5 G5 F#5:1 D#5 | E5:0.5 G5 B5 E6 D6:1 B5 | C6:0.5 B5 A5 G5 E5:2 | "
         "A5:0.5 B5 C6 A5 F#5:1 D#5 | E5:3 -:1",
         "E4+G4+B4:4 C4+E4+G4 D4+F#4+A4 B3+D#4+F#4 E4+G4+B4 C4+E4+G4 D4+F#4+A4:2 B3+D#4+F#4 E4+G4+B4:4",
         {.wave = W::Square,
          .envelope = {0.002f, 0.08f, 0.6f, 0.06f},
          .volume = 0.4f,
          .dutyCycle = 0.125f,
          .vibratoHz = 7,
          .vibratoSemitones = 0.08f},
         pulseBass,
         {.wave = W::Square, .envelope = kPluck, .volume = 0.1f, .dutyCycle = 0.5f, .lowPassHz = 2500},
         {.kick = "x.....x.x.......",
          .snare = "....x.......x...",
          .hat = "xoxoxoxoxoxoxoxo",
          .bass = "rorororofofororo",
          .comp = "x.x.x.x.x.x.x.x."},
         105},
        // Boat 5: a proud anthem in A major.
        {"BoatMusic5",
         100,
         "E5:1.5 A5:0.5 C#6:2 | B5:1.5 G#5:0.5 E5:2 | F#5:1 A5 C#6 A5 | D6:1.5 C#6:0.5 A5:2 | "
         "C#6:1 B5:0.5 A5 E5:1 A5 | G#5:1 B5:0.5 E6 B5:2 | F#5:1 A5 B5 G#5 | A5:2 E5:1 A4",
         "A4:1 C#5:0.5 E5 A5:2 | G#5:1 F#5:0.5 E5 B4:2 | C#5:1 E5:0.5 F#5 A5:1 F#5 | F#5:1.5 E5:0.5 D5:2 | "
         "E5:1 A5:0.5 B5 C#6:2 | B5:1 G#5:0.5 E5 B5:2 | A5:1 F#5:0.5 D5 E5:1 G#5 | A5:3 -:1",
         "A3+C#4+E4:4 E3+G#3+B3 F#3+A3+C#4 D3+F#3+A3 A3+C#4+E4 E3+G#3+B3 D3+F#3+A3:2 E3+G#3+B3 A3+C#4+E4:4",
         {.wave = W::Saw,
          .envelope = {0.03f, 0.2f, 0.7f, 0.25f},
          .volume = 0.45f,
          .vibratoHz = 5,
          .vibratoSemitones = 0.2f,
          .unisonCents = 10,
          .lowPassHz = 3000},
         sineBass,
         warmPad,
         {.kick = "x.......x.......",
          .snare = "....x.......x.oo",
          .hat = "x...x...x...x...",
          .bass = "r...r...f...r.f."},
         106},
    };
}

// ---------------------------------------------------------------------------------------------
// 4. The registered names
// ---------------------------------------------------------------------------------------------

template <class E>
std::vector<std::string_view> namesUpTo(E last) {
    // Counts from 0 up to and including last, so the enumeration must start at 0 and have no
    // holes. The lists hold views and live until the program ends, so nameOf must return text that
    // lasts as long.
    std::vector<std::string_view> names;
    for (int i = 0; i <= static_cast<int>(last); ++i)
        names.push_back(nameOf(static_cast<E>(i)));
    return names;
}

} // namespace

const std::vector<std::string_view>& gameSoundIds() {
    // Built on the first call and shared by later ones, so the reference stays valid. The list
    // ends at the enumerator named here: one added after it stays out until this line is changed.
    static const std::vector<std::string_view> ids = namesUpTo(GameAudiosSounds::StartingEngineNoise);
    return ids;
}

const std::vector<std::string_view>& gameMusicIds() {
    static const std::vector<std::string_view> ids = namesUpTo(GameAudiosMusic::BoatMusic5);
    return ids;
}

// The recipes in the array must stand in the order of the enumeration, as the loop pairs the name
// at position i with the recipe at position i. The loop runs over the names, so the array needs at
// least as many entries: a new sound takes a new enumerator and a recipe at the same place.
void addGameAudioBank(AudioManager& audio, Log& log) {
    const SoundRecipe sounds[] = {boatEngine(),  coin(),         sonar(),         repairing(),
                                  crash(),       retroPowerUp(), chestOpen(),     buttonClick(),
                                  collectCoin(), death(),        playButton(),    shieldDown(),
                                  shieldUp(),    boatSelect(),   startingEngine()};
    const auto& soundIds = gameSoundIds();
    for (std::size_t i = 0; i < soundIds.size(); ++i)
        audio.addSound(std::string(soundIds[i]), sounds[i]);
    for (const TrackPlan& plan : trackPlans())
        audio.addMusic(plan.id, buildSong(plan, log));
    // The beds and the splash go by name constants of their own and are not in gameSoundIds(), so
    // code that walks that list will not come across them.
    audio.addBed(std::string(kSeaWavesBed), seaWaves());
    audio.addBed(std::string(kWakeHissBed), wakeHiss());
    audio.addSound(std::string(kSeaSplashSound), seaSplash());
}

} // namespace sw
