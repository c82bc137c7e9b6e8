// Sound for the engine: a small synthesiser, a music sequencer and the audio manager service.
//
// No sound files exist: every clip is described by code (a recipe of tones or a song of notes) and
// rendered to mono 16-bit PCM at 44.1 kHz the first time it is needed, then cached.
//
// Index
//   1. PCM clips
//   2. Synthesiser: waveforms, envelopes, tones, sound recipes
//   3. Sequencer: instruments, notes, a compact note notation, songs rendered as seamless loops
//   4. The mix: voices summed and mastered (DC blocked, peaks held under -1 dBFS)
//   5. Backends: where the PCM goes (recording, silent, offline, an audio device)
//   6. AudioManager: the service the game talks to
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sw {

class DataValue;
class Log;

// ---------------------------------------------------------------------------------------------
// 1. PCM clips
// ---------------------------------------------------------------------------------------------

inline constexpr int kAudioSampleRate = 44100;

// Mono, signed 16-bit samples at kAudioSampleRate.
struct Pcm {
    std::vector<std::int16_t> samples;
    float seconds() const { return float(samples.size()) / float(kAudioSampleRate); }
    // Largest absolute sample, 0..32767.
    int peak() const;
};

// ---------------------------------------------------------------------------------------------
// 2. Synthesiser
// ---------------------------------------------------------------------------------------------

// Noise is sample-and-hold noise: the tone's frequency is how often a new random value is drawn,
// so low frequencies rumble and frequencies at or above the sample rate hiss.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is a level 0..1 held until the gate closes.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.08f;
};

// One voice: an oscillator shaped by an envelope, optionally swept and filtered.
struct Tone {
    Waveform wave = Waveform::Sine;
    float startHz = 440;
    float endHz = 0;       // pitch at the end of the tone (exponential sweep); 0 keeps startHz
    float delay = 0;       // seconds from the start of the sound to the start of this tone
    float duration = 0.1f; // seconds the gate is open; the release follows
    float volume = 1;      // relative to the other tones of the same sound
    Envelope envelope;
    float dutyCycle = 0.5f;     // square wave only, 0..1
    float vibratoHz = 0;        // pitch wobble rate
    float vibratoSemitones = 0; // pitch wobble depth
    float unisonCents = 0;      // > 0 adds a second oscillator detuned by this much (a fuller sound)
    float lowPassHz = 0;        // one-pole low-pass cutoff; 0 = off
    float lowPassEndHz = 0;     // cutoff at the end of the tone (linear sweep); 0 keeps lowPassHz
    float highPassHz = 0;       // one-pole high-pass cutoff; 0 = off

    // Seconds from the tone's own start to its last audible sample.
    float length() const { return duration + envelope.release; }
};

// A sound effect: tones mixed together, then scaled so the loudest sample sits at `peak`.
// Noise is drawn from a Random seeded with `seed`, so the same recipe renders the same samples.
struct SoundRecipe {
    std::vector<Tone> tones;
    float peak = 0.7f; // 0..1 of full scale
    std::uint64_t seed = 1;
};

// Renders a recipe. An empty recipe gives an empty clip.
Pcm synthesize(const SoundRecipe& recipe);

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz, 60 = middle C).
float midiToHz(float midiNote);

// ---------------------------------------------------------------------------------------------
// 3. Sequencer
// ---------------------------------------------------------------------------------------------

// How a track sounds; every note of the track becomes one Tone made from these settings.
struct Instrument {
    Waveform wave = Waveform::Square;
    Envelope envelope;
    float volume = 1;
    float dutyCycle = 0.5f;
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    float unisonCents = 0;
    float lowPassHz = 0;
    float highPassHz = 0;
    float pitchSweepSemitones = 0; // each note slides by this much over its length (drums: negative)
};

// A note of a track: where it starts and how long its gate stays open, in beats.
struct Note {
    float beat = 0;
    float beats = 1;
    int midi = 60;
    float velocity = 1; // 0..1, scales the instrument volume
};

struct NoteParse {
    std::vector<Note> notes;
    float endBeat = 0; // the beat after the last token (rests count)
    std::string error; // empty when the whole text parsed
};

// Reads a compact melody notation, tokens separated by spaces:
//   C4  F#5  Bb3   a note (letter, optional # or b, octave); middle C is C4
//   C4+E4+G4       a chord (notes that start together)
//   -              a rest
//   :0.5           a suffix on any token giving its length in beats; the length carries over to
//                  the following tokens until another one is given (the first default is 1)
//   |              bar lines, ignored
// Example: "E5:0.5 G5 A5:1 - | C4+E4+G4:2". The first token starts at `startBeat`.
NoteParse parseNotes(std::string_view text, float startBeat = 0);

// A step pattern for percussion: each character is one step of `stepBeats`; 'x' is a hit at full
// velocity, 'o' a softer hit, anything else a rest. Every hit lasts one step and plays `midi`.
std::vector<Note> parseRhythm(std::string_view steps, float stepBeats, int midi, float startBeat = 0);

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
};

// A loop of `beats` beats at `bpm`. Notes whose release runs past the end of the loop wrap round
// to its start, so the clip repeats without a click.
struct Song {
    float bpm = 110;
    float beats = 32;
    std::vector<Track> tracks;
    float peak = 0.45f;
    std::uint64_t seed = 1;

    float seconds() const { return beats * 60.0f / bpm; }
};

// Renders one pass of the loop; its length is exactly `seconds()` of samples (rounded).
Pcm renderSong(const Song& song);
// The number of samples renderSong gives, without rendering.
std::size_t songSampleCount(const Song& song);

// ---------------------------------------------------------------------------------------------
// 4. The mix
// ---------------------------------------------------------------------------------------------

float decibelsToGain(float decibels);

// The balance of the master stage. Clips are each normalised on their own (songs to 0.45, effects
// to about 0.7), so these gains set how they sit together.
struct MixLevels {
    float music = 0.55f;
    float sounds = 0.85f;
    float beds = 1.0f;
    float musicDuck = 0.6f;        // music gain while an effect rings
    float ceilingDecibels = -1.2f; // the mix never goes above this
};

// Mixes music (one loop), sound effects (overlapping one-shots) and beds (loops whose level glides
// to what the game asks, such as the sea under a moving boat) into one mono stream, then masters it:
// a DC blocker, a gain rider and a soft knee keep every sample under the ceiling. Clips are read in
// place: each must stay alive and unchanged until forgetClip(id) or the end of the mixer.
class Mixer {
public:
    static constexpr std::size_t kMaxSoundVoices = 24;
    explicit Mixer(MixLevels levels = {});
    void playSound(std::string_view id, const Pcm& pcm);
    void playMusic(std::string_view id, const Pcm& pcm);
    void stopAllMusic();
    void stopAllSounds();
    void setMusicMuted(bool muted);
    void setSoundsMuted(bool muted); // beds are effects too
    // Starts the loop `id` if needed and glides its gain to `level` (0 silences it).
    void setBed(std::string_view id, const Pcm& pcm, float level);
    void forgetClip(std::string_view id);
    // The gain a bed has reached (0 for an unknown one).
    float bedLevel(std::string_view id) const;
    // The next `count` samples of the mastered mix.
    void render(std::int16_t* out, std::size_t count);

private:
    struct Voice {
        std::string id;
        const Pcm* pcm = nullptr;
        std::size_t position = 0;
    };
    struct Bed {
        Voice voice;
        float level = 0;
        float target = 0;
    };
    MixLevels levels_;
    Voice music_;
    std::vector<Voice> sounds_;
    std::vector<Bed> beds_;
    bool musicMuted_ = false;
    bool soundsMuted_ = false;
    float duck_ = 1;
    float dcIn_ = 0, dcOut_ = 0;
    float rider_ = 1;
};

// A loop made from a clip: its last `fadeSeconds` are cross-faded into its start, so it repeats
// without a click.
Pcm seamlessLoop(Pcm clip, float fadeSeconds);

// ---------------------------------------------------------------------------------------------
// 5. Backends
// ---------------------------------------------------------------------------------------------

// Where played clips go. The manager decides what is audible; a backend only plays what it is
// given. `id` names the clip so a device backend can keep one uploaded copy per clip; `pcm` stays
// alive and unchanged until forgetClip(id) or the end of the manager.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    virtual void playSound(std::string_view id, const Pcm& pcm) = 0; // one shot, overlapping allowed
    virtual void playMusic(std::string_view id, const Pcm& pcm) = 0; // loops; replaces the current
    virtual void stopAllMusic() = 0;                                 // at once, no fade
    virtual void stopAllSounds() = 0;
    virtual void setMusicMuted(bool muted) = 0;  // a muted track keeps running silently
    virtual void setSoundsMuted(bool muted) = 0; // silences the effects still ringing
    // The clip under `id` is about to change: drop any copy kept of it (stopping what plays it).
    virtual void forgetClip(std::string_view id) { (void)id; }
    // A looping bed whose level glides to `level` (see Mixer::setBed).
    virtual void setBed(std::string_view id, const Pcm& pcm, float level) {
        (void)id, (void)pcm, (void)level;
    }
    // Once per frame with the frame's seconds: a device backend streams its mix and reports errors,
    // an offline one mixes that much time.
    virtual void update(double seconds) { (void)seconds; }
    // False for a backend that plays nothing: the manager then never renders samples for it.
    virtual bool wantsSamples() const { return true; }
};

// Plays nothing: headless runs, and the fallback when no audio device can be opened.
class SilentAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "silent"; }
    void playSound(std::string_view, const Pcm&) override {}
    void playMusic(std::string_view, const Pcm&) override {}
    void stopAllMusic() override {}
    void stopAllSounds() override {}
    void setMusicMuted(bool) override {}
    void setSoundsMuted(bool) override {}
    bool wantsSamples() const override { return false; }
};

// Plays nothing and remembers every call that reached it, in order, with the clip's length; for
// tests that check what a device would have been asked to do. Calls are named playSound, playMusic,
// stopAllMusic, stopAllSounds, muteMusic, unmuteMusic, muteSounds, unmuteSounds.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Call {
        std::string call;
        std::string id;          // clip id for the play calls, empty otherwise
        std::size_t samples = 0; // clip length for the play calls
    };

    std::string_view name() const override { return "recording"; }
    void playSound(std::string_view id, const Pcm& pcm) override;
    void playMusic(std::string_view id, const Pcm& pcm) override;
    void stopAllMusic() override { add("stopAllMusic"); }
    void stopAllSounds() override { add("stopAllSounds"); }
    void setMusicMuted(bool muted) override { add(muted ? "muteMusic" : "unmuteMusic"); }
    void setSoundsMuted(bool muted) override { add(muted ? "muteSounds" : "unmuteSounds"); }

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    void add(std::string call, std::string_view id = {}, std::size_t samples = 0);
    std::vector<Call> calls_;
};

// A backend whose sound goes through a Mixer: what it is asked to play is mixed in software and
// mastered here; each kind takes the mixed samples somewhere (a device, memory).
class MixingAudioBackend : public AudioBackend {
public:
    explicit MixingAudioBackend(MixLevels levels = {}) : mixer_(levels) {}
    void playSound(std::string_view id, const Pcm& pcm) override { mixer_.playSound(id, pcm); }
    void playMusic(std::string_view id, const Pcm& pcm) override { mixer_.playMusic(id, pcm); }
    void stopAllMusic() override { mixer_.stopAllMusic(); }
    void stopAllSounds() override { mixer_.stopAllSounds(); }
    void setMusicMuted(bool muted) override { mixer_.setMusicMuted(muted); }
    void setSoundsMuted(bool muted) override { mixer_.setSoundsMuted(muted); }
    void forgetClip(std::string_view id) override { mixer_.forgetClip(id); }
    void setBed(std::string_view id, const Pcm& pcm, float level) override { mixer_.setBed(id, pcm, level); }
    const Mixer& mixer() const { return mixer_; }

protected:
    Mixer mixer_;
};

// Mixes what it is asked to play into memory, `seconds` of the mastered mix at each update: a run's
// sound rendered offline, exactly as its frames advance (tests, and `--audio-out`).
class OfflineAudioBackend final : public MixingAudioBackend {
public:
    using MixingAudioBackend::MixingAudioBackend;
    std::string_view name() const override { return "offline"; }
    void update(double seconds) override { advance(seconds); }
    void advance(double seconds);
    const Pcm& mixed() const { return mixed_; }

private:
    Pcm mixed_;
    double owed_ = 0; // samples not yet mixed (fractions of a frame's worth)
};

// Writes a clip as a 16-bit mono WAVE file; false when the file cannot be written.
bool writeWave(const std::string& path, const Pcm& pcm);

// Opens the default audio device, or returns nullptr when there is none. Later device errors
// (no free voice, a refused upload) are logged.
std::unique_ptr<AudioBackend> openOpenAlBackend(Log& log);

using AudioDeviceOpener = std::function<std::unique_ptr<AudioBackend>(Log&)>;

// The desktop choice: the device `opener` gives, else a SilentAudioBackend with one log line
// saying that the game runs without sound. Never fails.
std::unique_ptr<AudioBackend> openAudioDevice(Log& log, const AudioDeviceOpener& opener = openOpenAlBackend);

// ---------------------------------------------------------------------------------------------
// 6. AudioManager
// ---------------------------------------------------------------------------------------------

// One call the game made, as the snapshot lists it. `audible` is false for a sound effect asked
// for while effects are muted (it is not played, so it cannot burst out on unmute), for a track
// started while music is muted (it runs silently and is heard once music is unmuted), and for
// unknown ids.
struct AudioRecord {
    std::string call; // playSound, playMusic, stopAllMusic, stopAllSounds, muteMusic, unmuteMusic,
                      // muteSounds, unmuteSounds
    std::string id;   // the sound or music id for the play calls, empty otherwise
    bool audible = true;
};

// The audio service. Sounds and music tracks are registered under string ids (the game's own
// names; the engine knows none) with the recipe that renders them. Rendering happens on first
// use, or up front with prepareAll(), and each clip is rendered once.
//
// Mute rules: muting effects drops effects asked for while muted and silences those still ringing;
// muting music silences the current track without stopping it, and unmuting lets it be heard
// again where it is. The mute switches start off (everything audible) unless the constructor says
// otherwise, so the app can start in the state of the saved settings.
namespace audio_detail {
class SongRender;
class SoundRender;
} // namespace audio_detail

class AudioManager {
    struct Clip;

public:
    struct StartMuted {
        bool music = false;
        bool sounds = false;
    };

    AudioManager(std::unique_ptr<AudioBackend> backend, Log& log);
    AudioManager(std::unique_ptr<AudioBackend> backend, Log& log, StartMuted startMuted);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Registration. Registering an id again replaces its recipe (and drops its cached clip).
    void addSound(std::string id, SoundRecipe recipe);
    void addMusic(std::string id, Song song);
    // A bed: a sound rendered once and looped seamlessly, heard at the level setBedLevel gives.
    void addBed(std::string id, SoundRecipe recipe);
    bool hasSound(std::string_view id) const;
    bool hasMusic(std::string_view id) const;

    // Playback. An unknown id logs one warning per id and plays nothing.
    void playSound(std::string_view id);
    void playMusic(std::string_view id); // loops; replaces (restarts) whatever music was playing
    void stopAllMusic();                 // at once
    void stopAllSounds();
    void setMusicMuted(bool muted);
    void setSoundsMuted(bool muted);
    // Glides a bed to `level` (0..1; it starts at silence). Called every frame by what drives it,
    // so it is not listed in records(). An unknown id warns once, like an unknown sound.
    void setBedLevel(std::string_view id, float level);
    // A bed found once, for what sets its level every frame: the same as setBedLevel by its id,
    // without looking the id up each time. Empty for an unknown id (set it by the id instead, which
    // warns). It stays valid as long as this manager (registering the id again keeps it valid).
    class Bed {
    public:
        explicit operator bool() const { return clip_ != nullptr; }

    private:
        friend class AudioManager;
        Clip* clip_ = nullptr;
        std::string_view id_; // the clip's key in the manager, which outlives the handle's use
    };
    Bed bed(std::string_view id);
    void setBedLevel(const Bed& bed, float level);
    bool musicMuted() const { return musicMuted_; }
    bool soundsMuted() const { return soundsMuted_; }
    // Id of the track playing (muted or not), empty when none.
    const std::string& currentMusic() const { return currentMusic_; }

    // Renders every clip not rendered yet; `progress(done, total)` is called after each one.
    void prepareAll(const std::function<void(int done, int total)>& progress = {});
    // Renders clips ahead of their first play for about `budgetSeconds` (always some progress):
    // first what is waiting (see setWaitForRendering), then music: a song takes tens of
    // milliseconds, a frame or more, when it is made on demand. False once nothing is left to
    // render, or when the backend takes no samples.
    bool prepareSome(double budgetSeconds);
    // On (a device that plays in real time): a track or a bed asked for before it is rendered is
    // not made on the spot, which would stop the game for a frame or more; it starts silent and is
    // heard once prepareSome has made it. Off (the default, and for offline mixes, which must
    // sound the same at every run): it is made at once.
    void setWaitForRendering(bool on) { waitForRendering_ = on; }
    // True while a track or a bed waits for its samples.
    bool waiting() const { return !pendingMusic_.empty() || !pendingBeds_.empty(); }
    // The rendered clip of a sound or track (rendering it now if needed); nullptr when unknown.
    const Pcm* sound(std::string_view id);
    const Pcm* music(std::string_view id);

    // Once per frame with the frame's seconds: the device streams its mix (and reports errors), an
    // offline backend mixes that much time.
    void update(double seconds);

    // Every call made so far, in order (the snapshot lists them).
    const std::vector<AudioRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }
    AudioBackend& backend() { return *backend_; }

private:
    struct Clip {
        SoundRecipe recipe; // sound effects and beds
        Song song;          // music tracks
        bool loop = false;  // a bed
        bool rendered = false;
        Pcm pcm;
        std::unique_ptr<audio_detail::SongRender> partial;       // a track prepared so far
        std::unique_ptr<audio_detail::SoundRender> partialSound; // a sound prepared so far
    };
    Clip* find(std::string_view id, bool isMusic);
    void setLevelOf(Clip& clip, std::string_view id, float level);
    const Pcm& render(Clip& clip, bool isMusic);
    // Renders the clip for up to `budgetSeconds` (at least a note); true once it is complete.
    bool renderSome(Clip& clip, bool isMusic, double budgetSeconds);
    void stopMusicSilently();
    void warnUnknown(std::string_view kind, std::string_view id);
    void record(std::string call, std::string_view id = {}, bool audible = true);

    std::unique_ptr<AudioBackend> backend_;
    Log& log_;
    std::unordered_map<std::string, Clip> sounds_;
    std::unordered_map<std::string, Clip> tracks_;
    std::vector<std::string> unknownWarned_;
    std::vector<AudioRecord> records_;
    std::string currentMusic_;
    std::string pendingMusic_;             // asked for, heard once rendered
    std::vector<std::string> pendingBeds_; // asked for, heard from the first level after rendering
    bool waitForRendering_ = false;
    bool musicMuted_ = false;
    bool soundsMuted_ = false;
};

// The records as the snapshot's "audio" list: [{ "call": ..., "id": ... }, ...], with
// "audible": false on the calls that were not heard and no "id" on the calls that have none.
DataValue audioRecordsValue(const std::vector<AudioRecord>& records);

} // namespace sw
