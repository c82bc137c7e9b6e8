// A run's sound, mixed offline frame by frame as --audio-out renders it: the master stage holds
// the peaks under -1 dBFS with no offset, and the sea bed follows the sailing boat.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "engine/audio/audio.h"
#include "game/art/game_audio_bank.h"
#include "tests/app/fresh_run.h"

namespace sw {
namespace {

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(s[i]) * double(s[i]);
    return std::sqrt(sum / double(std::max<std::size_t>(1, to - from))) / 32768.0;
}

TEST(RunAudio, TheMixOfASailingRunIsCleanAndCarriesTheSea) {
    // Steer in a wide circle for a while, then let go.
    AppOptions o = test::freshRun("run_audio", R"({"t":0.5,"touch":"began","x":540,"y":960}
{"t":0.7,"touch":"moved","x":900,"y":1300}
{"t":6.0,"touch":"ended","x":900,"y":1300}
)");
    o.scene = "DayMode";
    o.seconds = 8;
    o.audioOut = ::testing::TempDir() + "/run_audio/run.wav";
    GameApp app(o, std::string(SALTWAKE_BINARY_DIR) + "/assets");
    std::string error;
    ASSERT_TRUE(app.start(error)) << error;
    ASSERT_EQ(app.run(), 0);

    const Pcm* sound = app.mixedAudio();
    ASSERT_NE(sound, nullptr);
    const auto& s = sound->samples;
    ASSERT_NEAR(double(s.size()), 8.0 * kAudioSampleRate, 800);
    EXPECT_LE(sound->peak(), int(32767 * decibelsToGain(-1)));
    const double offset = std::accumulate(s.begin(), s.end(), 0.0) / double(s.size()) / 32768.0;
    EXPECT_LT(std::fabs(offset), 0.001);

    auto* audio = app.world().services().get<AudioManager>();
    ASSERT_NE(audio, nullptr);
    const Mixer& mixer = dynamic_cast<OfflineAudioBackend&>(audio->backend()).mixer();
    EXPECT_GT(mixer.bedLevel(kSeaWavesBed), 0.35f); // above the calm level: the boat is moving
    EXPECT_GT(mixer.bedLevel(kWakeHissBed), 0.02f);
    EXPECT_GT(rms(s, 4 * kAudioSampleRate, 6 * kAudioSampleRate), 0.02);
    EXPECT_EQ(std::filesystem::file_size(o.audioOut), 44 + 2 * s.size()); // the same mix, as a WAVE file
}

} // namespace
} // namespace sw
