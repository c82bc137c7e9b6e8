// The headless platform: a 1080 x 1920 touch screen at exactly 60 frames a second, no window and
// no devices. Tests, autopilot runs and benchmarks use it.
#pragma once

#include "engine/runtime/runtime.h"

namespace sw {

inline constexpr float kHeadlessFrame = 1.0f / 60.0f;
inline constexpr int kHeadlessWidth = 1080;
inline constexpr int kHeadlessHeight = 1920;

// Runs `frames` frames of exactly kHeadlessFrame, each fed by `feed` (a script, a bot), on the
// World's screen (the phone of kHeadlessWidth x kHeadlessHeight unless the caller set another).
void runHeadlessFrames(Engine& engine, long frames, const Engine::Feed& feed = {});

// Frames in `seconds` of exact frame time (at least one).
long headlessFrameCount(double seconds);

} // namespace sw
