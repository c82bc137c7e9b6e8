/*
 * Gathers frame time in `_timer` and flips both sprites when it passes `alternateTime`. The flip
 * inverts each sprite's own state, so they take turns only because onFirstFrame starts them
 * opposite.
 */
#include "game/world/light_alternate.h"

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/render.h"

namespace sw {

void LightAlternate::describe(TypeBuilder<LightAlternate>& t) {
    t.field("blue", &LightAlternate::blue)
        .field("red", &LightAlternate::red)
        .field("alternateTime", &LightAlternate::alternateTime)
        .field("_timer", &LightAlternate::_timer);
}

void LightAlternate::onLoaded() {
    if (!blue) blue.reset(gameObject().getComponentInChildren<SpriteRenderer>(true));
    if (!red) red.reset(gameObject().getComponentInChildren<SpriteRenderer>(true));
}

void LightAlternate::onFirstFrame() {
    if (blue) blue->setEnabled(true);
    if (red) red->setEnabled(false);
}

void LightAlternate::onFrame() {
    _timer += world().time().deltaTime();
    if (!(_timer > alternateTime)) return;
    // Time over the limit is dropped, not carried on: at 0.5 with frames of 0.3, the sum 0.6 flips
    // and the next count starts from 0, not 0.1.
    _timer = 0;
    if (blue) blue->setEnabled(!blue->enabled());
    if (red) red->setEnabled(!red->enabled());
}

} // namespace sw
