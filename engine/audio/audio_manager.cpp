/*
 * Turns registered recipes and songs into PCM when first needed, caches the result in each clip,
 * and hands the backend references to it. Music and beds render on the spot or, when
 * waitForRendering_ is set, wait in pendingMusic_ and pendingBeds_ until repeated prepareSome
 * calls have made them. Ids must be registered before they are played; an unknown one is logged
 * and otherwise ignored.
 */
#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/song_render.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace sw {

AudioManager::AudioManager(std::unique_ptr<AudioBackend> backend, Log& log)
    : AudioManager(std::move(backend), log, StartMuted{}) {}

AudioManager::AudioManager(std::unique_ptr<AudioBackend> backend, Log& log, StartMuted startMuted)
    : backend_(std::move(backend)), log_(log), musicMuted_(startMuted.music),
      soundsMuted_(startMuted.sounds) {
    assert(backend_ && "AudioManager needs a backend: pass openAudioDevice(log) or a RecordingAudioBackend");
    // Goes straight to the backend, so a muted start leaves no entry in the call records.
    if (musicMuted_) backend_->setMusicMuted(true);
    if (soundsMuted_) backend_->setSoundsMuted(true);
}

AudioManager::~AudioManager() {
    // The backend may hold voices that read our clips: silence it before the clips go away.
    backend_->stopAllSounds();
    backend_->stopAllMusic();
}

void AudioManager::addSound(std::string id, SoundRecipe recipe) {
    // Must come before the clip is overwritten: a backend such as Mixer keeps pointers into the
    // old PCM and would go on reading it.
    if (hasSound(id)) backend_->forgetClip(id);
    Clip clip;
    clip.recipe = std::move(recipe);
    sounds_.insert_or_assign(std::move(id), std::move(clip));
}

void AudioManager::addMusic(std::string id, Song song) {
    if (hasMusic(id)) {
        backend_->forgetClip(id);
        if (currentMusic_ == id) currentMusic_.clear();
        if (pendingMusic_ == id) pendingMusic_.clear();
    }
    Clip clip;
    clip.song = std::move(song);
    tracks_.insert_or_assign(std::move(id), std::move(clip));
}

void AudioManager::addBed(std::string id, SoundRecipe recipe) {
    addSound(id, std::move(recipe));
    // render reads this flag only when it finishes the clip, so it has to be set before the first
    // render. addSound replaces the whole Clip, hence the flag is set after it.
    find(id, false)->loop = true;
}

void AudioManager::setBedLevel(std::string_view id, float level) {
    Clip* clip = find(id, false);
    if (!clip) {
        warnUnknown("sound", id);
        return;
    }
    setLevelOf(*clip, id, level);
}

AudioManager::Bed AudioManager::bed(std::string_view id) {
    // An unknown id returns this empty handle without a warning, and setBedLevel ignores it.
    Bed found;
    const auto it = sounds_.find(std::string(id));
    if (it == sounds_.end()) return found;
    // Map nodes stay put and no clip is ever removed, so the pointer and the key live as long as
    // this manager.
    found.clip_ = &it->second;
    found.id_ = it->first;
    return found;
}

void AudioManager::setBedLevel(const Bed& bed, float level) {
    if (bed) setLevelOf(*bed.clip_, bed.id_, level);
}

void AudioManager::setLevelOf(Clip& clip, std::string_view id, float level) {
    if (!backend_->wantsSamples()) return;
    if (!clip.rendered && waitForRendering_) {
        // The level itself is not kept, only the id, and only once however often the level is set.
        // The bed starts with the first setBedLevel call after prepareSome has rendered it.
        if (std::find(pendingBeds_.begin(), pendingBeds_.end(), id) == pendingBeds_.end())
            pendingBeds_.emplace_back(id);
        return;
    }
    const Pcm& pcm = render(clip, false);
    if (!pcm.samples.empty()) backend_->setBed(id, pcm, level);
}

bool AudioManager::hasSound(std::string_view id) const {
    return sounds_.find(std::string(id)) != sounds_.end();
}

bool AudioManager::hasMusic(std::string_view id) const {
    return tracks_.find(std::string(id)) != tracks_.end();
}

AudioManager::Clip* AudioManager::find(std::string_view id, bool isMusic) {
    auto& clips = isMusic ? tracks_ : sounds_;
    const auto it = clips.find(std::string(id));
    return it == clips.end() ? nullptr : &it->second;
}

// Completes a clip at most once; later calls return the cached PCM. Work begun by renderSome is
// finished rather than started over, so a synchronous caller can take over a half-made clip.
const Pcm& AudioManager::render(Clip& clip, bool isMusic) {
    if (!clip.rendered) {
        if (!isMusic) {
            Pcm made = clip.partialSound ? clip.partialSound->finish() : synthesize(clip.recipe);
            // The cross-fade shortens a bed by 0.5 s, or by half its length if that is less: a 4 s
            // clip loops after 3.5 s, a 0.6 s clip after 0.3 s.
            clip.pcm = clip.loop ? seamlessLoop(std::move(made), 0.5f) : std::move(made);
        } else {
            clip.pcm = clip.partial ? clip.partial->finish() : renderSong(clip.song);
        }
        clip.partial.reset();
        clip.partialSound.reset();
        clip.rendered = true;
    }
    return clip.pcm;
}

// Returns true once the clip's PCM is ready. On false the progress stays in the clip's partial
// render, and the next call continues from there.
bool AudioManager::renderSome(Clip& clip, bool isMusic, double budgetSeconds) {
    if (clip.rendered) return true;
    if (isMusic) {
        if (!clip.partial) clip.partial = std::make_unique<audio_detail::SongRender>(clip.song);
        if (!audio_detail::advanceFor(*clip.partial, budgetSeconds)) return false;
    } else {
        if (!clip.partialSound) clip.partialSound = std::make_unique<audio_detail::SoundRender>(clip.recipe);
        if (!audio_detail::advanceFor(*clip.partialSound, budgetSeconds)) return false;
    }
    // The partial is complete here, so this only collects it, adds the loop cross-fade for beds
    // and sets rendered.
    render(clip, isMusic);
    return true;
}

// Meant to be called repeatedly: true means the budget ran out with work possibly left, false that
// nothing remains or the backend takes no samples. The worked flag lets each call attempt one clip
// even on a zero budget, so rendering cannot stall.
bool AudioManager::prepareSome(double budgetSeconds) {
    if (!backend_->wantsSamples()) return false;
    const double until = steadySeconds() + budgetSeconds;
    const auto left = [&] { return std::max(0.0, until - steadySeconds()); };
    bool worked = false;
    // What was asked for and waits goes first.
    if (!pendingMusic_.empty()) {
        worked = true;
        // Never null: playMusic sets pendingMusic_ only after finding the track, and tracks are
        // never removed.
        Clip& clip = *find(pendingMusic_, true);
        if (!renderSome(clip, true, left())) return true;
        // Empties pendingMusic_ while passing on its old value, so the track is started just once.
        backend_->playMusic(std::exchange(pendingMusic_, {}), clip.pcm);
    }
    while (!pendingBeds_.empty()) {
        if (worked && left() <= 0) return true;
        worked = true;
        Clip* clip = find(pendingBeds_.back(), false);
        if (clip && !renderSome(*clip, false, left())) return true;
        pendingBeds_.pop_back(); // heard from its next level
    }
    for (const bool isMusic : {true, false})
        for (auto& [id, clip] : isMusic ? tracks_ : sounds_) {
            if (clip.rendered) continue;
            if (worked && left() <= 0) return true;
            worked = true;
            if (!renderSome(clip, isMusic, left())) return true;
        }
    return false;
}

void AudioManager::warnUnknown(std::string_view kind, std::string_view id) {
    // One warning per id, so a call repeated every frame does not flood the log.
    if (std::find(unknownWarned_.begin(), unknownWarned_.end(), id) != unknownWarned_.end()) return;
    unknownWarned_.emplace_back(id);
    log_.warning("Audio: no " + std::string(kind) + " named '" + std::string(id) +
                 "' is registered (add it with " + (kind == "sound" ? "addSound" : "addMusic") +
                 " before playing it)");
}

void AudioManager::record(std::string call, std::string_view id, bool audible) {
    records_.push_back(AudioRecord{std::move(call), std::string(id), audible});
}

void AudioManager::playSound(std::string_view id) {
    Clip* clip = find(id, false);
    if (!clip) {
        warnUnknown("sound", id);
        record("playSound", id, false);
        return;
    }
    // Recorded before the early return, so muted calls show up too, marked as not audible.
    record("playSound", id, !soundsMuted_);
    if (soundsMuted_ || !backend_->wantsSamples()) return;
    // Effects do not wait for prepareSome: one that is not ready is rendered here, even with
    // waitForRendering_ set.
    const Pcm& pcm = render(*clip, false);
    if (!pcm.samples.empty()) backend_->playSound(id, pcm);
}

void AudioManager::playMusic(std::string_view id) {
    Clip* clip = find(id, true);
    if (!clip) {
        warnUnknown("music track", id);
        record("playMusic", id, false);
        return;
    }
    record("playMusic", id, !musicMuted_);
    // The latest request wins; a track still waiting would otherwise start later over this one.
    pendingMusic_.clear();
    if (waitForRendering_ && !clip->rendered && backend_->wantsSamples() && songSampleCount(clip->song) > 0) {
        // Silence until prepareSome has made it, as a track that had to be loaded.
        backend_->stopAllMusic();
        currentMusic_ = std::string(id);
        pendingMusic_ = currentMusic_;
        return;
    }
    // A backend that plays nothing gets no samples: synthesising a song costs a frame or more.
    const bool wanted = backend_->wantsSamples();
    // An empty song acts as a stop. Without a backend that wants samples, the length is computed
    // from the song instead of rendering it.
    if (wanted ? render(*clip, true).samples.empty() : songSampleCount(clip->song) == 0) {
        stopMusicSilently();
        return;
    }
    currentMusic_ = std::string(id);
    // Reached while muted as well; the backend does the muting, so unmuting needs no new playMusic
    // call.
    if (wanted) backend_->playMusic(id, clip->pcm);
}

void AudioManager::stopAllMusic() {
    record("stopAllMusic");
    stopMusicSilently();
}

// Leaves no record, so playing an empty song logs only playMusic. Clearing pendingMusic_ keeps
// prepareSome from starting a track after the stop.
void AudioManager::stopMusicSilently() {
    currentMusic_.clear();
    pendingMusic_.clear();
    backend_->stopAllMusic();
}

void AudioManager::stopAllSounds() {
    record("stopAllSounds");
    backend_->stopAllSounds();
}

void AudioManager::setMusicMuted(bool muted) {
    record(muted ? "muteMusic" : "unmuteMusic");
    musicMuted_ = muted;
    backend_->setMusicMuted(muted);
}

void AudioManager::setSoundsMuted(bool muted) {
    record(muted ? "muteSounds" : "unmuteSounds");
    soundsMuted_ = muted;
    backend_->setSoundsMuted(muted);
}

// Ignores the time budget and wantsSamples. Clips already rendered still count as done, so
// progress ends at total; with no clips it is never called. Waiting music starts only at the next
// prepareSome.
void AudioManager::prepareAll(const std::function<void(int done, int total)>& progress) {
    const int total = int(sounds_.size() + tracks_.size());
    int done = 0;
    // Sounds first: they are short, so a progress bar moves at once.
    for (const bool isMusic : {false, true})
        for (auto& [id, clip] : isMusic ? tracks_ : sounds_) {
            render(clip, isMusic);
            ++done;
            if (progress) progress(done, total);
        }
}

const Pcm* AudioManager::sound(std::string_view id) {
    Clip* clip = find(id, false);
    return clip ? &render(*clip, false) : nullptr;
}

const Pcm* AudioManager::music(std::string_view id) {
    Clip* clip = find(id, true);
    return clip ? &render(*clip, true) : nullptr;
}

void AudioManager::update(double seconds) {
    backend_->update(seconds);
}

} // namespace sw
