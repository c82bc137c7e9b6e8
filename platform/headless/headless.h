// The headless platform: a 1080 x 1920 touch screen at exactly 60 frames a second, no window and
// no devices. Tests, autopilot runs and benchmarks use it.
#pragma once

#include <functional>

#include "engine/core/world.h"
#include "platform/headless/script.h"

namespace sw {

inline constexpr float kHeadlessFrame = 1.0f / 60.0f;
inline constexpr int kHeadlessWidth = 1080;
inline constexpr int kHeadlessHeight = 1920;

struct HeadlessHooks {
    std::function<void()> beginFrame; // before input is fed (the input state's frame start)
    std::function<void()> endFrame;   // after the world's frame
};

// Runs `frames` frames; script events are fed at the start of the frame whose unscaled start time
// has reached them. Problems (presses that found nothing) go to the world's log.
void runHeadlessFrames(World& world, long frames, ScriptPlayer* script, ScriptTarget* target,
                       const HeadlessHooks& hooks = {});

// As runHeadlessFrames, with `afterFeeding` run once the frame's input is in (before the World steps).
void runHeadlessFramesWith(World& world, long frames, ScriptPlayer* script, ScriptTarget* target,
                           const HeadlessHooks& hooks, const std::function<void()>& afterFeeding);

// Frames in `seconds` of exact frame time (at least one).
long headlessFrameCount(double seconds);

} // namespace sw
