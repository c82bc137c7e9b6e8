#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "game/art/game_audio_bank.h"

namespace sw {
namespace {

// Normalised correlation of two clips over their common length: 1 for the same waveform.
double similarity(const Pcm& a, const Pcm& b) {
    const std::size_t n = std::min(a.samples.size(), b.samples.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double(a.samples[i]) * b.samples[i];
        aa += double(a.samples[i]) * a.samples[i];
        bb += double(b.samples[i]) * b.samples[i];
    }
    return aa > 0 && bb > 0 ? std::fabs(ab) / std::sqrt(aa * bb) : 0;
}

double rms(const Pcm& pcm) {
    double sum = 0;
    for (const std::int16_t s : pcm.samples)
        sum += double(s) * s;
    return std::sqrt(sum / double(pcm.samples.size()));
}

struct Bank {
    Log log;
    AudioManager audio{std::make_unique<RecordingAudioBackend>(), log};
    Bank() { addGameAudioBank(audio, log); }
};

// Rendering the whole bank takes a moment, so the suite renders it once and shares it.
class GameAudioBank : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bank_ = std::make_unique<Bank>();
        bank_->audio.prepareAll();
    }
    static void TearDownTestSuite() { bank_.reset(); }
    static Bank& bank() { return *bank_; }

private:
    static inline std::unique_ptr<Bank> bank_;
};

TEST_F(GameAudioBank, RegistersEveryIdentifierByItsExactName) {
    for (const LogLine& line : bank().log.lines())
        ADD_FAILURE() << line.text;
    ASSERT_EQ(gameSoundIds().size(), 15u);
    ASSERT_EQ(gameMusicIds().size(), 6u);
    EXPECT_EQ(gameSoundIds()[1], "SFX_coin");
    EXPECT_EQ(gameSoundIds()[14], "StartingEngineNoise");
    EXPECT_EQ(gameMusicIds()[0], "DefaultBGMusic");
    for (const auto id : gameSoundIds())
        EXPECT_TRUE(bank().audio.hasSound(id)) << id;
    for (const auto id : gameMusicIds())
        EXPECT_TRUE(bank().audio.hasMusic(id)) << id;
}

TEST_F(GameAudioBank, EveryClipIsAudibleDistinctAndOfASensibleLength) {
    struct Entry {
        std::string_view id;
        const Pcm* pcm;
    };
    std::vector<Entry> sounds, tracks;
    for (const auto id : gameSoundIds())
        sounds.push_back({id, bank().audio.sound(id)});
    for (const auto id : gameMusicIds())
        tracks.push_back({id, bank().audio.music(id)});

    for (const Entry& e : sounds) {
        EXPECT_GT(e.pcm->seconds(), 0.03f) << e.id;
        EXPECT_LT(e.pcm->seconds(), 2.5f) << e.id;
        EXPECT_GT(e.pcm->peak(), 16000) << e.id;
        EXPECT_GT(rms(*e.pcm), 1000) << e.id;
    }
    for (const Entry& e : tracks) {
        EXPECT_GT(e.pcm->seconds(), 10.0f) << e.id;
        EXPECT_LT(e.pcm->seconds(), 60.0f) << e.id;
        EXPECT_GT(rms(*e.pcm), 1500) << e.id;
        // A loop must not fall silent for long: every second carries sound.
        for (std::size_t s = 0; s + kAudioSampleRate <= e.pcm->samples.size(); s += kAudioSampleRate) {
            Pcm second;
            second.samples.assign(e.pcm->samples.begin() + long(s),
                                  e.pcm->samples.begin() + long(s + kAudioSampleRate));
            EXPECT_GT(rms(second), 300) << e.id << " at " << s / kAudioSampleRate << " s";
        }
    }
    for (const auto* group : {&sounds, &tracks})
        for (std::size_t i = 0; i < group->size(); ++i)
            for (std::size_t j = i + 1; j < group->size(); ++j)
                EXPECT_LT(similarity(*(*group)[i].pcm, *(*group)[j].pcm), 0.6)
                    << (*group)[i].id << " vs " << (*group)[j].id;
}

TEST_F(GameAudioBank, RendersTheSameSamplesEveryTimeWholeOrASliceAtATime) {
    // A second, independent bank, made ahead in slices of no time (a note each): the first track
    // is caught half made, and whatever is asked for is finished on demand, to the same samples.
    Bank again;
    for (int slice = 0; slice < 40; ++slice)
        ASSERT_TRUE(again.audio.prepareSome(0)) << slice;
    for (const auto id : gameSoundIds())
        EXPECT_EQ(again.audio.sound(id)->samples, bank().audio.sound(id)->samples) << id;
    for (const auto id : gameMusicIds())
        EXPECT_EQ(again.audio.music(id)->samples, bank().audio.music(id)->samples) << id;
    for (const auto id : {kSeaWavesBed, kWakeHissBed, kSeaSplashSound})
        EXPECT_EQ(again.audio.sound(id)->samples, bank().audio.sound(id)->samples) << id;
    EXPECT_FALSE(again.audio.prepareSome(0)); // nothing left
    // A backend that plays nothing has nothing to prepare.
    Log log;
    AudioManager silent(std::make_unique<SilentAudioBackend>(), log);
    addGameAudioBank(silent, log);
    EXPECT_FALSE(silent.prepareSome(1));
}

} // namespace
} // namespace sw
