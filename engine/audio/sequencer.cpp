/*
 * Turns written music into timed notes, and songs into clips. parseNotes and parseRhythm read text
 * into Note lists measured in beats. renderSong drives a SongRender, which walks the tracks note
 * by note, converts each note to a Tone in seconds and has a ToneVoice add it to one float mix.
 * The voices also share one noise generator, so the order of the notes can affect the samples. The
 * level is set only in finish, when the whole mix is known.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/song_render.h"
#include "engine/audio/tone_render.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace sw {

namespace {

// Empty pieces are kept: "C4++E4" yields an empty middle name, which noteNumber then rejects.
std::vector<std::string_view> splitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Runs of white space count as one gap, so no word is empty. The views point into `text`, which
// must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// "C4", "F#5", "Bb3" -> MIDI number; -1 when the text is not a note name.
int noteNumber(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2) return -1;
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length test must come first: for "C#" i is 2, and name[2] would be past the end. It also
    // holds the octave to a single digit.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    const int octave = name[i] - '0';
    // C4 gives 12 * 5 + 0 = 60 and Bb3 gives 12 * 4 + 10 = 58. The lowest name, Cb0, gives 11, so
    // -1 stays free to mean failure.
    return 12 * (octave + 1) + semitone;
}

// strtof needs a terminated string, hence the copy. The number must fill the whole text; `!(value
// > 0)` also turns away NaN. `beats` is left alone on failure.
bool parseBeats(std::string_view text, float& beats) {
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !(value > 0) || !std::isfinite(value))
        return false;
    beats = value;
    return true;
}

} // namespace

// A length stays in force until another is given, and rests use it too. From beat 0, "C4:0.5 E4
// -:1 G4+B4" puts C4 at 0 and E4 at 0.5, rests from 1 to 2, then starts both chord notes at 2 and
// ends at 3. On an error the notes read so far remain in the result, so callers must look at
// `error` first.
NoteParse parseNotes(std::string_view text, float startBeat) {
    NoteParse result;
    float beat = startBeat;
    float length = 1;
    for (const std::string_view token : words(text)) {
        if (token == "|") continue;
        std::string_view body = token;
        const std::size_t colon = token.find(':');
        if (colon != std::string_view::npos) {
            body = token.substr(0, colon);
            if (!parseBeats(token.substr(colon + 1), length)) {
                result.error = "bad length in '" + std::string(token) + "' (expected e.g. C4:0.5)";
                return result;
            }
        }
        if (body != "-") {
            for (const std::string_view name : splitOn(body, '+')) {
                const int midi = noteNumber(name);
                if (midi < 0) {
                    result.error = "bad note '" + std::string(name) + "' in '" + std::string(token) +
                                   "' (expected a letter A-G, optional # or b, an octave 0-9)";
                    return result;
                }
                result.notes.push_back(Note{beat, length, midi, 1.0f});
            }
        }
        beat += length;
    }
    result.endBeat = beat;
    return result;
}

// Each character takes one step, and those other than x and o are silent. With steps of 0.5 from
// beat 4, "x.o." plays at 4 and 5.
std::vector<Note> parseRhythm(std::string_view steps, float stepBeats, int midi, float startBeat) {
    std::vector<Note> notes;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float beat = startBeat + float(i) * stepBeats;
        if (steps[i] == 'x') notes.push_back(Note{beat, stepBeats, midi, 1.0f});
        if (steps[i] == 'o') notes.push_back(Note{beat, stepBeats, midi, 0.55f});
    }
    return notes;
}

std::size_t songSampleCount(const Song& song) {
    if (song.bpm <= 0 || song.beats <= 0) return 0;
    return std::size_t(std::llround(double(song.seconds()) * kAudioSampleRate));
}

Pcm renderSong(const Song& song) {
    return audio_detail::SongRender(song).finish();
}

namespace audio_detail {

SongRender::SongRender(const Song& song) : song_(song), mix_(songSampleCount(song), 0.0f), noise_(song.seed) {
    // Moving track_ to the end makes done() true at once, so no voice is made for an empty mix.
    if (mix_.empty()) track_ = song_.tracks.size(); // nothing to render
    skipFinishedTracks();
}

// Keeps the rule that noteTone relies on: unless done(), track_ and note_ name an existing note.
// Tracks without notes are passed over here.
void SongRender::skipFinishedTracks() {
    while (track_ < song_.tracks.size() && note_ >= song_.tracks[track_].notes.size()) {
        ++track_;
        note_ = 0;
    }
}

Tone SongRender::noteTone() const {
    const Instrument& in = song_.tracks[track_].instrument;
    const Note& note = song_.tracks[track_].notes[note_];
    const float secondsPerBeat = 60.0f / song_.bpm;
    Tone tone;
    tone.wave = in.wave;
    tone.startHz = midiToHz(float(note.midi));
    if (in.pitchSweepSemitones != 0) tone.endHz = midiToHz(float(note.midi) + in.pitchSweepSemitones);
    // At 120 bpm a beat lasts 0.5 s, so a note at beat 3 lasting half a beat gets delay 1.5 and
    // duration 0.25.
    tone.delay = note.beat * secondsPerBeat;
    tone.duration = note.beats * secondsPerBeat;
    tone.volume = in.volume * note.velocity;
    tone.envelope = in.envelope;
    tone.dutyCycle = in.dutyCycle;
    tone.vibratoHz = in.vibratoHz;
    tone.vibratoSemitones = in.vibratoSemitones;
    tone.unisonCents = in.unisonCents;
    tone.lowPassHz = in.lowPassHz;
    tone.highPassHz = in.highPassHz;
    return tone;
}

// Must not be called once done(), since noteTone would index past the tracks.
void SongRender::renderNext() {
    if (!voice_) voice_.emplace(noteTone(), mix_.size(), noise_);
    // Wrapping folds a tail that runs past the end back into the start, so the clip loops without
    // a cut.
    if (!voice_->render(mix_, noise_, true, kSamplesPerStep)) return;
    voice_.reset();
    ++note_;
    skipFinishedTracks();
}

Pcm SongRender::finish() {
    while (!done())
        renderNext();
    return mix_.empty() ? Pcm{} : toPcm(mix_, song_.peak);
}

} // namespace audio_detail

} // namespace sw
