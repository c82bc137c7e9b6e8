// The desktop (and web) audio device: one looping source for music and a small pool of sources
// for overlapping sound effects. Each clip is uploaded once, the first time it plays.
#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace sw {

namespace {

// Limits how many effects overlap: a 17th sound started while 16 are playing takes over the oldest
// voice.
constexpr int kEffectVoices = 16;

// Owns the device and context it is given and releases both. The context must already be current
// when the constructor runs, because the al calls act on the current context.
class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, Log& log)
        : device_(device), context_(context), log_(log) {
        alGenSources(1, &music_);
        alSourcei(music_, AL_LOOPING, AL_TRUE);
        alGenSources(kEffectVoices, voices_.data());
        // OpenAL keeps an error until it is read, so this one check covers all the calls above.
        if (alGetError() != AL_NO_ERROR) log_.error("Audio: the device refused to create its voices");
    }

    // Teardown order matters: sources let go of their buffers and are deleted first, then the
    // buffers, then the context, then the device. The al calls need the context to be current
    // still.
    ~OpenAlBackend() override {
        alSourceStop(music_);
        alSourcei(music_, AL_BUFFER, 0);
        alDeleteSources(1, &music_);
        for (const ALuint voice : voices_) {
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
        }
        alDeleteSources(kEffectVoices, voices_.data());
        for (const auto& [id, buffer] : buffers_)
            alDeleteBuffers(1, &buffer);
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string_view name() const override { return "openal"; }

    void playSound(std::string_view id, const Pcm& pcm) override {
        const ALuint buffer = upload(id, pcm);
        if (!buffer) return;
        const ALuint voice = freeVoice();
        // OpenAL refuses to change the buffer of a playing source, and freeVoice may return one
        // that is still playing.
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, ALint(buffer));
        alSourcef(voice, AL_GAIN, soundsMuted_ ? 0.0f : 1.0f);
        alSourcePlay(voice);
        // The counter only grows, so a smaller stamp means an earlier start; freeVoice depends on
        // this.
        voiceStarted_[slotOf(voice)] = ++playCounter_;
    }

    // Starts the track from its beginning, even if the same one is already playing. If the upload
    // fails, it returns before touching the source, so the earlier track plays on.
    void playMusic(std::string_view id, const Pcm& pcm) override {
        const ALuint buffer = upload(id, pcm);
        if (!buffer) return;
        alSourceStop(music_);
        alSourcei(music_, AL_BUFFER, ALint(buffer));
        alSourcef(music_, AL_GAIN, musicMuted_ ? 0.0f : 1.0f);
        alSourcePlay(music_);
    }

    void stopAllMusic() override {
        alSourceStop(music_);
        // Buffer 0 detaches the clip, which leaves it free to be deleted later.
        alSourcei(music_, AL_BUFFER, 0);
    }

    void stopAllSounds() override {
        for (const ALuint voice : voices_) {
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
        }
    }

    // Muting only sets the gain to zero. The source keeps looping, so unmuting picks the music up
    // at the point it has reached by then.
    void setMusicMuted(bool muted) override {
        musicMuted_ = muted;
        alSourcef(music_, AL_GAIN, muted ? 0.0f : 1.0f);
    }

    void setSoundsMuted(bool muted) override {
        soundsMuted_ = muted;
        for (const ALuint voice : voices_)
            alSourcef(voice, AL_GAIN, muted ? 0.0f : 1.0f);
    }

    // Does nothing for a clip that was never uploaded. Otherwise it cuts off whatever is playing
    // the clip, music or effect.
    void forgetClip(std::string_view id) override {
        const auto it = buffers_.find(std::string(id));
        if (it == buffers_.end()) return;
        // A buffer cannot be deleted while a source still holds it.
        for (const ALuint source : allSources()) {
            ALint attached = 0;
            alGetSourcei(source, AL_BUFFER, &attached);
            if (ALuint(attached) == it->second) {
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
            }
        }
        alDeleteBuffers(1, &it->second);
        // With the entry gone, the next play under this id uploads the new samples.
        buffers_.erase(it);
    }

    // Picks up errors left by calls that do not check for themselves. Only the first is logged,
    // since a lasting fault would otherwise fill the log every frame.
    void update() override {
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR && !reportedError_) {
            reportedError_ = true;
            log_.error("Audio: device error " + std::to_string(error) + " (further errors are not reported)");
        }
    }

private:
    // Returns the cached buffer if the id is known and does not compare samples, so changed
    // samples need forgetClip first. OpenAL copies the data, so pcm need not outlive the call.
    ALuint upload(std::string_view id, const Pcm& pcm) {
        const std::string key(id);
        const auto it = buffers_.find(key);
        if (it != buffers_.end()) return it->second;
        ALuint buffer = 0;
        // Clears any older error, so that the check below blames this clip only for its own
        // failure.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.samples.data(),
                     ALsizei(pcm.samples.size() * sizeof(std::int16_t)), kAudioSampleRate);
        if (alGetError() != AL_NO_ERROR) {
            log_.error("Audio: the device refused the clip '" + key + "'");
            alDeleteBuffers(1, &buffer);
            // 0 is never a real buffer name, so callers use it to mean failure. Nothing is cached,
            // and the next play tries again.
            return 0;
        }
        buffers_.emplace(key, buffer);
        return buffer;
    }

    // A voice that is not playing, else the one that started longest ago.
    ALuint freeVoice() {
        // Example: 16 sounds fill the slots with stamps 1 to 16. If all still play, the next sound
        // takes slot 0 and stamps it 17, and the one after takes slot 1, whose stamp 2 is now the
        // lowest.
        std::size_t oldest = 0;
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            ALint state = 0;
            alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) return voices_[i];
            if (voiceStarted_[i] < voiceStarted_[oldest]) oldest = i;
        }
        return voices_[oldest];
    }

    // The voice must come from voices_; for any other value the result is one past the last slot.
    std::size_t slotOf(ALuint voice) const {
        return std::size_t(std::find(voices_.begin(), voices_.end(), voice) - voices_.begin());
    }

    std::vector<ALuint> allSources() const {
        std::vector<ALuint> all(voices_.begin(), voices_.end());
        all.push_back(music_);
        return all;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    Log& log_;
    ALuint music_ = 0;
    std::array<ALuint, kEffectVoices> voices_{};
    // Runs parallel to voices_: entry i is the stamp of the last start on voice i, and 0 means it
    // has not played yet.
    std::array<unsigned long long, kEffectVoices> voiceStarted_{};
    unsigned long long playCounter_ = 0;
    std::unordered_map<std::string, ALuint> buffers_;
    bool musicMuted_ = false;
    bool soundsMuted_ = false;
    bool reportedError_ = false;
};

} // namespace

namespace {

// While the device opens, standard error goes nowhere: without a sound card the sound libraries
// print a dozen lines there, and the caller logs the one warning that matters. A user who asked
// OpenAL for its log (ALSOFT_LOGLEVEL) still gets it.
class QuietStandardError {
public:
    QuietStandardError() {
#ifndef __EMSCRIPTEN__
        if (std::getenv("ALSOFT_LOGLEVEL")) return;
        // Text buffered before this point belongs on the real stream, so it is written out before
        // the switch.
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        saved_ = ::dup(2);
        // Redirects only if a copy of the old stream was saved; otherwise there would be no way
        // back.
        if (saved_ >= 0) ::dup2(null, 2);
        ::close(null);
#endif
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        // Pushes text buffered during the quiet spell to the null device before the real stream
        // returns.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    // -1 means nothing was redirected, so the destructor has nothing to restore.
    int saved_ = -1;
};

} // namespace

// Returns null if any step fails, after releasing what was opened so far. On success the backend
// takes over device and context.
std::unique_ptr<AudioBackend> openOpenAlBackend(Log& log) {
    // Lives until the function returns, so standard error works again by the time the caller
    // reports a failure.
    const QuietStandardError quiet;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context, log);
}

} // namespace sw
