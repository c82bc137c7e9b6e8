// The software mix and its master stage: voices summed in floating point, the DC blocked, the peaks
// held under the ceiling by a gain rider and a soft knee.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/math.h"

namespace sw {

namespace {

constexpr float kSampleSeconds = 1.0f / float(kAudioSampleRate);

// A one-pole glide of `seconds` toward a target: the per-sample coefficient.
float glide(float seconds) {
    return 1.0f - std::exp(-kSampleSeconds / std::max(seconds, 1e-4f));
}

float sampleAt(const Pcm& pcm, std::size_t i) {
    return float(pcm.samples[i]) * (1.0f / 32768.0f);
}

} // namespace

float decibelsToGain(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

Mixer::Mixer(MixLevels levels) : levels_(levels) {}

void Mixer::playSound(std::string_view id, const Pcm& pcm) {
    if (soundsMuted_ || pcm.samples.empty()) return;
    if (sounds_.size() >= kMaxSoundVoices) sounds_.erase(sounds_.begin()); // the oldest gives way
    sounds_.push_back({std::string(id), &pcm, 0});
}

void Mixer::playMusic(std::string_view id, const Pcm& pcm) {
    music_ = {std::string(id), pcm.samples.empty() ? nullptr : &pcm, 0};
}

void Mixer::stopAllMusic() {
    music_ = {};
}

void Mixer::stopAllSounds() {
    sounds_.clear();
}

void Mixer::setMusicMuted(bool muted) {
    musicMuted_ = muted;
}

void Mixer::setSoundsMuted(bool muted) {
    soundsMuted_ = muted;
    if (muted) sounds_.clear();
}

void Mixer::setBed(std::string_view id, const Pcm& pcm, float level) {
    for (Bed& bed : beds_)
        if (bed.voice.id == id) {
            bed.voice.pcm = &pcm;
            bed.target = std::max(0.0f, level);
            return;
        }
    if (pcm.samples.empty()) return;
    beds_.push_back({{std::string(id), &pcm, 0}, 0, std::max(0.0f, level)});
}

void Mixer::forgetClip(std::string_view id) {
    std::erase_if(sounds_, [&](const Voice& v) { return v.id == id; });
    std::erase_if(beds_, [&](const Bed& b) { return b.voice.id == id; });
    if (music_.id == id) music_ = {};
}

float Mixer::bedLevel(std::string_view id) const {
    for (const Bed& bed : beds_)
        if (bed.voice.id == id) return bed.level;
    return 0;
}

void Mixer::render(std::int16_t* out, std::size_t count) {
    const float bedGlide = glide(0.25f), duckDown = glide(0.06f), duckUp = glide(0.45f);
    const float riderAttack = glide(0.002f), riderRelease = glide(0.25f);
    const float ceiling = decibelsToGain(levels_.ceilingDecibels);
    const float knee = ceiling * 0.8f;
    for (std::size_t n = 0; n < count; ++n) {
        float effects = 0;
        for (Voice& v : sounds_)
            effects += sampleAt(*v.pcm, v.position++);
        std::erase_if(sounds_, [](const Voice& v) { return v.position >= v.pcm->samples.size(); });

        float beds = 0;
        for (Bed& bed : beds_) {
            bed.level += (bed.target - bed.level) * bedGlide;
            beds += sampleAt(*bed.voice.pcm, bed.voice.position) * bed.level;
            if (++bed.voice.position >= bed.voice.pcm->samples.size()) bed.voice.position = 0;
        }
        if (soundsMuted_) beds = 0;

        // Effects duck the music a little, so a coin or a crash always comes through.
        const float duckTarget = sounds_.empty() ? 1.0f : levels_.musicDuck;
        duck_ += (duckTarget - duck_) * (duckTarget < duck_ ? duckDown : duckUp);
        float music = 0;
        if (music_.pcm) {
            music = sampleAt(*music_.pcm, music_.position);
            if (++music_.position >= music_.pcm->samples.size()) music_.position = 0;
            if (musicMuted_) music = 0;
        }

        const float mix = music * levels_.music * duck_ + effects * levels_.sounds + beds * levels_.beds;
        // DC blocker: a high-pass far below anything audible on a phone.
        const float blocked = mix - dcIn_ + 0.9985f * dcOut_;
        dcIn_ = mix;
        dcOut_ = blocked;
        // Gain rider: quick to pull loud passages down, slow to let go, so the knee rarely works.
        const float raw = std::fabs(blocked);
        const float wanted = raw > knee ? knee / raw : 1.0f;
        rider_ += (wanted - rider_) * (wanted < rider_ ? riderAttack : riderRelease);
        float y = blocked * rider_;
        // Soft knee: linear below the knee, then bending toward (never reaching) the ceiling.
        const float a = std::fabs(y);
        if (a > knee)
            y = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), y);
        out[n] = std::int16_t(roundToLong(y * 32767.0f));
    }
}

Pcm seamlessLoop(Pcm clip, float fadeSeconds) {
    const std::size_t fade =
        std::min(clip.samples.size() / 2, std::size_t(std::max(0.0f, fadeSeconds) * float(kAudioSampleRate)));
    if (fade == 0) return clip;
    // The tail is laid over the head with a cross-fade, then cut: the end flows into the start.
    const std::size_t keep = clip.samples.size() - fade;
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = float(i) / float(fade);
        const float mixed =
            float(clip.samples[i]) * std::sqrt(t) + float(clip.samples[keep + i]) * std::sqrt(1.0f - t);
        clip.samples[i] = std::int16_t(std::clamp(roundToLong(mixed), -32768L, 32767L));
    }
    clip.samples.resize(keep);
    return clip;
}

// ---- OfflineAudioBackend ----------------------------------------------------------------------

void OfflineAudioBackend::advance(double seconds) {
    owed_ += seconds * double(kAudioSampleRate);
    const auto count = std::size_t(std::max(0.0, std::floor(owed_)));
    owed_ -= double(count);
    const std::size_t start = mixed_.samples.size();
    mixed_.samples.resize(start + count);
    mixer_.render(mixed_.samples.data() + start, count);
}

} // namespace sw
