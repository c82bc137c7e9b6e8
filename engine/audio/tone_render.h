// Internal to engine/audio: the voice renderer shared by sound recipes and songs.
#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/random.h"

namespace sw::audio_detail {

// Adds one tone into `mix` (float samples, full scale = 1), starting at the tone's delay. With
// `wrap` the samples that run past the end continue at the start of `mix` (seamless loops);
// without it `mix` must be long enough.
void renderTone(const Tone& tone, std::vector<float>& mix, Random& noise, bool wrap);

// Scales `mix` so that its loudest sample sits at `peak` (0..1) and converts it to 16-bit PCM.
Pcm toPcm(const std::vector<float>& mix, float peak);

} // namespace sw::audio_detail
