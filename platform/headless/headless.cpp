/*
 * Turns a length in seconds into whole frames and has the Engine run them at a fixed step.
 */
#include "platform/headless/headless.h"

#include <cmath>

namespace sw {

long headlessFrameCount(double seconds) {
    // Part frames round up, 0.51 s giving 31; the 1e-6 stops rounding noise from adding one.
    const long frames = long(std::ceil(seconds * 60.0 - 1e-6));
    return frames < 1 ? 1 : frames;
}

void runHeadlessFrames(Engine& engine, long frames, const Engine::Feed& feed) {
    engine.run(frames, kHeadlessFrame, feed);
}

} // namespace sw
