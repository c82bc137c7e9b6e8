#include "platform/headless/headless.h"

#include <cmath>

namespace sw {

long headlessFrameCount(double seconds) {
    const long frames = long(std::ceil(seconds * 60.0 - 1e-6));
    return frames < 1 ? 1 : frames;
}

void runHeadlessFrames(World& world, long frames, ScriptPlayer* script, ScriptTarget* target,
                       const HeadlessHooks& hooks) {
    runHeadlessFramesWith(world, frames, script, target, hooks, {});
}

void runHeadlessFramesWith(World& world, long frames, ScriptPlayer* script, ScriptTarget* target,
                           const HeadlessHooks& hooks, const std::function<void()>& afterFeeding) {
    for (long i = 0; i < frames; ++i) {
        if (hooks.beginFrame) hooks.beginFrame();
        if (script && target) {
            const double now = double(world.time().frameCount()) * double(kHeadlessFrame);
            for (const ScriptProblem& problem : script->feed(now, *target)) {
                if (problem.error)
                    world.log().error(problem.text);
                else
                    world.log().warning(problem.text);
            }
        }
        if (afterFeeding) afterFeeding();
        world.step(kHeadlessFrame);
        if (hooks.endFrame) hooks.endFrame();
    }
}

} // namespace sw
