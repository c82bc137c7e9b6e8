/*
 * Drives AudioManager through short synthetic clips and compares two logs: the manager's own
 * records, which keep each request with an audible flag, and the calls that got through to the
 * backend. The backend decides what can be observed: a recording one lists calls, an offline one
 * mixes samples whose peak can be measured, and a silent one needs no samples. Clips must be
 * registered before they are asked for. Where rendering is deferred, waiting is switched on first
 * and prepareSome is then called until waiting() turns false. The last group checks how
 * openAudioDevice picks a backend.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/data/value.h"

namespace sw {
namespace {

// A single tone of 0.05 seconds keeps rendering short. Tests that need a longer clip change
// tones[0].duration afterwards.
SoundRecipe beep(float hz) {
    SoundRecipe recipe;
    Tone tone;
    tone.startHz = hz;
    tone.duration = 0.05f;
    recipe.tones.push_back(tone);
    return recipe;
}

// Four beats at 120 beats a minute last two seconds. Tests override beats to get an endless or an
// empty song.
Song tune(int midi) {
    Song song;
    song.bpm = 120;
    song.beats = 4;
    Track track;
    track.notes = parseRhythm("x.x.", 1.0f, midi);
    song.tracks.push_back(track);
    return song;
}

// Registers two sounds and two songs under four different ids; the progress test relies on that
// total.
struct Fixture {
    // Declared before audio, so it is destroyed after the manager that was handed it.
    Log log;
    // Not owned: it points into the backend held by audio and is good only as long as that manager
    // lives.
    RecordingAudioBackend* device = nullptr;
    std::unique_ptr<AudioManager> audio;

    explicit Fixture(AudioManager::StartMuted muted = {}) {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer has to be taken before the move below, which leaves backend empty.
        device = backend.get();
        audio = std::make_unique<AudioManager>(std::move(backend), log, muted);
        audio->addSound("Coin", beep(880));
        audio->addSound("Click", beep(440));
        audio->addMusic("Menu", tune(60));
        audio->addMusic("Sea", tune(67));
    }

    // Flattens each device call to one string so that whole sequences compare at once: a call with
    // an id becomes "playMusic Menu", one without stays "stopAllMusic".
    std::vector<std::string> deviceCalls() const {
        std::vector<std::string> out;
        for (const auto& call : device->calls())
            out.push_back(call.id.empty() ? call.call : call.call + " " + call.id);
        return out;
    }
};

TEST(AudioManager, BackendSeesTheCallsInOrder) {
    Fixture f;
    f.audio->stopAllMusic();
    f.audio->playMusic("Menu");
    f.audio->playSound("Click");
    f.audio->playSound("Coin");
    f.audio->stopAllSounds();
    f.audio->setMusicMuted(true);
    f.audio->setMusicMuted(false);
    f.audio->setSoundsMuted(true);
    f.audio->setSoundsMuted(false);
    EXPECT_EQ(f.deviceCalls(), (std::vector<std::string>{"stopAllMusic", "playMusic Menu", "playSound Click",
                                                         "playSound Coin", "stopAllSounds", "muteMusic",
                                                         "unmuteMusic", "muteSounds", "unmuteSounds"}));
    // A call that names a clip must bring samples, so the clip was rendered before the device was
    // asked to play it.
    for (const auto& call : f.device->calls())
        if (!call.id.empty()) {
            EXPECT_GT(call.samples, 0u) << call.id;
        }
    EXPECT_EQ(f.audio->records().size(), 9u);
    // Records count from the first request, so index 0 is stopAllMusic and index 1 is the Menu
    // track.
    EXPECT_EQ(f.audio->records()[1].call, "playMusic");
    EXPECT_EQ(f.audio->records()[1].id, "Menu");
}

TEST(AudioManager, MutedSoundEffectsAreRecordedButNeverReachTheDevice) {
    Fixture f;
    f.audio->setSoundsMuted(true);
    f.audio->playSound("Coin");
    f.audio->setSoundsMuted(false);
    f.audio->playSound("Coin");

    EXPECT_EQ(f.deviceCalls(), (std::vector<std::string>{"muteSounds", "unmuteSounds", "playSound Coin"}));
    const auto& records = f.audio->records();
    // Mute, play, unmute and play make four records, although the device saw only three calls:
    // index 1 is the muted coin, index 3 the audible one.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].call, "playSound");
    EXPECT_FALSE(records[1].audible);
    EXPECT_TRUE(records[3].audible);
}

TEST(AudioManager, MutedMusicKeepsRunningSilently) {
    Fixture f;
    f.audio->setMusicMuted(true);
    // Unlike a muted effect, muted music is still handed to the device. Unmuting therefore needs
    // no second playMusic, as the call list below shows.
    f.audio->playMusic("Sea");
    EXPECT_EQ(f.audio->currentMusic(), "Sea");
    EXPECT_FALSE(f.audio->records().back().audible);
    f.audio->setMusicMuted(false);
    EXPECT_EQ(f.deviceCalls(), (std::vector<std::string>{"muteMusic", "playMusic Sea", "unmuteMusic"}));
    EXPECT_EQ(f.audio->currentMusic(), "Sea");
}

TEST(AudioManager, ABackendThatPlaysNothingIsNeverWaitingForSamples) {
    Log log;
    AudioManager audio(std::make_unique<SilentAudioBackend>(), log);
    // Billions of hours long: rendering it would fail to allocate, so playing it proves nothing
    // was rendered. An empty song still stops the music, as on a device.
    Song endless = tune(60);
    endless.beats = 1e12f;
    audio.addMusic("Endless", endless);
    Song empty = tune(60);
    empty.beats = 0;
    audio.addMusic("Empty", empty);
    audio.addSound("Coin", beep(880));

    audio.playMusic("Endless");
    audio.playSound("Coin");
    EXPECT_EQ(audio.currentMusic(), "Endless");
    audio.playMusic("Empty");
    EXPECT_EQ(audio.currentMusic(), "");
    ASSERT_EQ(audio.records().size(), 3u);
    EXPECT_EQ(audio.records()[1].call, "playSound");
    // The flag is true even though this backend makes no sound: it reflects muting and unknown
    // ids, not what the hardware does.
    EXPECT_TRUE(audio.records()[1].audible);
}

// A device that waits for rendering: a track asked for before it is made starts silent and is
// played once prepareSome has made it; whatever replaced or stopped it meanwhile wins.
TEST(AudioManager, WaitingForRenderingPlaysATrackOnceMadeUnlessReplacedOrStopped) {
    struct Case {
        const char* name;
        std::function<void(AudioManager&)> ask;
        std::vector<std::string> played; // the device's calls once nothing waits
        std::string current;
    };
    // An unmade track sends stopAllMusic at once, so the old music ends while the new one is made.
    // Replacing Menu by Sea thus gives two stops, one per request, and a single playMusic for Sea.
    const std::vector<Case> cases = {
        {"one track",
         [](AudioManager& a) { a.playMusic("Menu"); },
         {"stopAllMusic", "playMusic Menu"},
         "Menu"},
        {"replaced while waiting",
         [](AudioManager& a) {
             a.playMusic("Menu");
             a.playMusic("Sea");
         },
         {"stopAllMusic", "stopAllMusic", "playMusic Sea"},
         "Sea"},
        {"stopped while waiting",
         [](AudioManager& a) {
             a.playMusic("Menu");
             a.stopAllMusic();
         },
         {"stopAllMusic", "stopAllMusic"},
         ""},
        {"made already",
         [](AudioManager& a) {
             // Asking for the clip renders it on the spot, so playMusic finds it made and goes
             // straight to the device without a stop first.
             a.music("Sea");
             a.playMusic("Sea");
         },
         {"playMusic Sea"},
         "Sea"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.audio->setWaitForRendering(true);
        c.ask(*f.audio);
        // The requested track counts as current while it is still waiting, and must remain so once
        // it plays.
        EXPECT_EQ(f.audio->currentMusic(), c.current) << c.name;
        // A budget of zero still makes some progress per call. The limit of 100 ends the loop if
        // waiting never clears, and the check after it then reports the case by name.
        for (int slice = 0; slice < 100 && f.audio->waiting(); ++slice)
            f.audio->prepareSome(0); // a note at a time
        EXPECT_FALSE(f.audio->waiting()) << c.name;
        EXPECT_EQ(f.deviceCalls(), c.played) << c.name;
        EXPECT_EQ(f.audio->currentMusic(), c.current) << c.name;
    }
}

TEST(AudioManager, WaitingForRenderingABedIsHeardFromItsFirstLevelAfterItIsMade) {
    Log log;
    auto backend = std::make_unique<OfflineAudioBackend>();
    // Taken before the move, as the manager owns the backend from then on.
    OfflineAudioBackend& mix = *backend;
    AudioManager audio(std::move(backend), log);
    SoundRecipe waves = beep(220);
    waves.tones[0].duration = 2;
    audio.addBed("Waves", waves);
    audio.setWaitForRendering(true);
    // This level only starts the wait for samples; the mix stays at exactly zero until the bed is
    // made and a level is set again.
    audio.setBedLevel("Waves", 1);
    EXPECT_TRUE(audio.waiting());
    mix.advance(0.1);
    EXPECT_EQ(mix.mixed().peak(), 0);
    int slices = 0;
    for (; slices < 100 && audio.waiting(); ++slices)
        audio.prepareSome(0); // a stretch of samples at a time
    EXPECT_FALSE(audio.waiting());
    EXPECT_GT(slices, 1); // a two-second tone takes several stretches
    audio.setBedLevel("Waves", 1);
    mix.advance(0.5);
    EXPECT_GT(mix.mixed().peak(), 1000);
}

TEST(AudioManager, ABedFoundOnceIsSetAsByItsIdAndOutlivesARegistration) {
    Log log;
    auto backend = std::make_unique<OfflineAudioBackend>();
    OfflineAudioBackend& mix = *backend;
    AudioManager audio(std::move(backend), log);
    // Looking up an unregistered bed gives an empty handle and no warning, which the empty log at
    // the end confirms.
    EXPECT_FALSE(audio.bed("Waves")); // not registered yet
    audio.addBed("Waves", beep(220));
    const AudioManager::Bed waves = audio.bed("Waves");
    ASSERT_TRUE(waves);

    // Waiting for its samples, then heard from its next level, as by its id.
    audio.setWaitForRendering(true);
    audio.setBedLevel(waves, 1);
    EXPECT_TRUE(audio.waiting());
    while (audio.waiting())
        audio.prepareSome(0);
    audio.setBedLevel(waves, 1);
    mix.advance(0.2);
    EXPECT_GT(mix.mixed().peak(), 1000);

    // Registered again (a new recipe): the handle still names the bed.
    audio.addBed("Waves", beep(330));
    // With waiting off, the new recipe needs no prepareSome loop before the level is set.
    audio.setWaitForRendering(false);
    audio.setBedLevel(waves, 1);
    mix.advance(0.2);
    EXPECT_GT(mix.mixed().peak(), 1000);
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioManager, PlayingMusicReplacesTheCurrentTrackAndStopClearsIt) {
    Fixture f;
    f.audio->playMusic("Menu");
    f.audio->playMusic("Sea");
    EXPECT_EQ(f.audio->currentMusic(), "Sea");
    f.audio->stopAllMusic();
    EXPECT_EQ(f.audio->currentMusic(), "");
}

TEST(AudioManager, StartsInTheMutedStateItIsGiven) {
    Fixture f(AudioManager::StartMuted{true, true});
    EXPECT_TRUE(f.audio->musicMuted());
    EXPECT_TRUE(f.audio->soundsMuted());
    f.audio->playSound("Coin");
    // The starting state reaches the device as ordinary mute calls, music first. The coin adds
    // nothing because sounds are already muted.
    EXPECT_EQ(f.deviceCalls(), (std::vector<std::string>{"muteMusic", "muteSounds"}));
}

TEST(AudioManager, UnknownIdsWarnOncePerIdAndPlayNothing) {
    Fixture f;
    f.audio->playSound("Nope");
    f.audio->playSound("Nope");
    f.audio->playMusic("Silence");
    EXPECT_TRUE(f.device->calls().empty());
    // Three failed requests give two lines, since 'Nope' warns only the first time. All three are
    // still recorded, as not audible.
    ASSERT_EQ(f.log.lines().size(), 2u);
    EXPECT_TRUE(f.log.contains("'Nope'"));
    EXPECT_TRUE(f.log.contains("'Silence'"));
    EXPECT_EQ(f.audio->records().size(), 3u);
    EXPECT_FALSE(f.audio->records()[0].audible);
}

TEST(AudioManager, ClipsRenderOnceAndReRegisteringReplacesThem) {
    Fixture f;
    const Pcm* first = f.audio->sound("Coin");
    ASSERT_NE(first, nullptr);
    // The length is copied before addSound replaces the clip, so the later comparison does not
    // read through first.
    const std::size_t length = first->samples.size();
    EXPECT_EQ(f.audio->sound("Coin"), first);

    SoundRecipe longer = beep(880);
    longer.tones[0].duration = 0.5f;
    f.audio->addSound("Coin", longer);
    EXPECT_GT(f.audio->sound("Coin")->samples.size(), length);
    // Sounds and music are looked up separately: an id registered as one is null when asked for as
    // the other.
    EXPECT_EQ(f.audio->sound("Menu"), nullptr);
    EXPECT_EQ(f.audio->music("Coin"), nullptr);
}

TEST(AudioManager, PrepareAllReportsProgressOverEveryClip) {
    Fixture f;
    std::vector<int> done;
    f.audio->prepareAll([&](int d, int total) {
        // Two sounds and two songs make four. The callback runs after each clip with the count so
        // far, starting at 1.
        EXPECT_EQ(total, 4);
        done.push_back(d);
    });
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4}));
}

TEST(AudioDevice, FallsBackToSilenceWithOneLogLineWhenNoDeviceOpens) {
    Log log;
    // An opener that returns null stands for a machine without a device.
    auto backend = openAudioDevice(log, [](Log&) { return std::unique_ptr<AudioBackend>(); });
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->name(), "silent");
    EXPECT_EQ(log.lines().size(), 1u);

    AudioManager audio(std::move(backend), log);
    audio.addSound("Coin", beep(880));
    audio.playSound("Coin");
    audio.playMusic("Missing");
    EXPECT_EQ(audio.records().size(), 2u);
}

// Without a sound card the sound libraries would print a dozen lines; only the log line remains.
TEST(AudioDevice, OpeningTheSystemDeviceLeavesStandardErrorQuiet) {
    // OpenAL Soft reads this variable to decide how much it prints, so a value inherited from the
    // shell could add lines to the captured output.
    unsetenv("ALSOFT_LOGLEVEL");
    Log log;
    ::testing::internal::CaptureStderr();
    auto backend = openAudioDevice(log);
    std::fprintf(stderr, "after\n");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "after\n") << "standard error is back after the device opened";
    // Holds with or without a sound card: the silent fallback logs one line, a real device none.
    EXPECT_EQ(log.lines().size(), backend->name() == "silent" ? 1u : 0u);
}

TEST(AudioDevice, UsesTheDeviceWhenOneOpens) {
    Log log;
    auto backend = openAudioDevice(log, [](Log&) { return std::make_unique<RecordingAudioBackend>(); });
    EXPECT_EQ(backend->name(), "recording");
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioManager, RecordsListAsTheSnapshotWritesThem) {
    Fixture f;
    f.audio->setSoundsMuted(true);
    f.audio->playSound("Coin");
    // Muting has no id, so its entry carries neither id nor audible; the coin's entry has both.
    EXPECT_EQ(audioRecordsValue(f.audio->records()).write(0),
              R"([{"call":"muteSounds"},{"call":"playSound","id":"Coin","audible":false}])");
}

} // namespace
} // namespace sw
