/*
 * Runs two sprites as a flashing pair from one endless routine started on the first frame.
 */
#include "game/world/car_lights.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/render.h"

namespace sw {

void CarLights::describe(TypeBuilder<CarLights>& t) {
    t.field("blue", &CarLights::blue)
        .field("red", &CarLights::red)
        .field("alternateTime", &CarLights::alternateTime);
}

void CarLights::onFirstFrame() {
    startRoutine(flash());
}

// Each sprite is inverted on its own, so they alternate only because flash sets them to opposite
// states first.
void CarLights::flip() {
    if (blue) blue->setEnabled(!blue->enabled());
    if (red) red->setEnabled(!red->enabled());
}

Routine CarLights::flash() {
    if (blue) blue->setEnabled(true);
    if (red) red->setEnabled(false);
    flip();
    co_await waitSeconds(alternateTime);
    for (;;) {
        flip();
        co_await waitSeconds(alternateTime);
    }
}

} // namespace sw
