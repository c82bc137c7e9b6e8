// The desktop (and web) audio device: the game's own mix (see Mixer) streamed through one source,
// a few short buffers ahead, topped up every frame.
#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace sw {

namespace {

// 8 x 512 samples: about 90 ms queued, enough to ride out a slow frame, short enough that a sound
// is heard with its picture.
constexpr int kStreamBuffers = 8;
constexpr std::size_t kStreamSamples = 512;

class OpenAlBackend final : public MixingAudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, Log& log)
        : device_(device), context_(context), log_(log), block_(kStreamSamples) {
        alGenSources(1, &source_);
        alGenBuffers(kStreamBuffers, buffers_.data());
        if (alGetError() != AL_NO_ERROR) {
            log_.error("Audio: the device refused to create its voice");
            return;
        }
        for (const ALuint buffer : buffers_)
            queue(buffer);
        alSourcePlay(source_);
    }

    ~OpenAlBackend() override {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(kStreamBuffers, buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string_view name() const override { return "openal"; }

    void update(double) override {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            queue(buffer);
        }
        // A frame longer than the queue ran it dry: start again with what is queued now.
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) alSourcePlay(source_);
        const ALenum error = alGetError();
        if (error != AL_NO_ERROR && !reportedError_) {
            reportedError_ = true;
            log_.error("Audio: device error " + std::to_string(error) + " (further errors are not reported)");
        }
    }

private:
    void queue(ALuint buffer) {
        mixer_.render(block_.data(), block_.size());
        alBufferData(buffer, AL_FORMAT_MONO16, block_.data(), ALsizei(block_.size() * sizeof(std::int16_t)),
                     kAudioSampleRate);
        alSourceQueueBuffers(source_, 1, &buffer);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    Log& log_;
    std::vector<std::int16_t> block_;
    ALuint source_ = 0;
    std::array<ALuint, kStreamBuffers> buffers_{};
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
