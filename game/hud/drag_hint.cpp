/*
 * Decides on the first frame, from a saved counter, whether to show a hint, swings its finger each
 * frame and hides it at the first drag. The visual's own active flag is the record of whether it
 * is showing.
 */
#include "game/hud/drag_hint.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/key_manager.h"
#include "game/player/finger_gestures.h"
#include "game/save/save_data.h"

namespace sw {

void DragHint::describe(TypeBuilder<DragHint>& t) {
    t.field("fingerGestures", &DragHint::fingerGestures)
        .field("visual", &DragHint::visual)
        .field("finger", &DragHint::finger)
        .field("runsToShow", &DragHint::runsToShow)
        .field("swing", &DragHint::swing)
        .field("period", &DragHint::period);
}

void DragHint::onFirstFrame() {
    started_ = true;
    const int shown = SaveData::getInt(world(), KeyManager::HintRunsShown, 0);
    const bool show = shown < runsToShow;
    // Counts showings, not runs: with runsToShow 3, stored values 0, 1 and 2 show the hint and
    // become 1, 2 and 3, after which nothing more is written.
    if (show) SaveData::setInt(world(), KeyManager::HintRunsShown, shown + 1);
    // The resting x is the fixed centre of the swing; adding to the current x each frame would
    // make the finger drift.
    if (RectTransform* f = finger.get()) fingerX_ = f->anchoredPosition().x;
    if (GameObject* v = visual.get()) v->setActive(show);
}

void DragHint::onEnable() {
    if (FingerGestures* g = fingerGestures.get()) listen(g->onInputStart, &DragHint::dragged);
}

bool DragHint::showing() const {
    const GameObject* v = visual.get();
    return v && v->activeSelf();
}

void DragHint::onFrame() {
    if (!showing()) return;
    elapsed_ += world().time().deltaTime();
    if (RectTransform* f = finger.get()) {
        constexpr float kTurn = 6.2831853f;
        // With swing 40 and period 2, the offset is 40 at 0.5 seconds, 0 at 1 and -40 at 1.5. A
        // period of 0 or less counts as 1, which avoids dividing by zero.
        const float x = fingerX_ + swing * std::sin(kTurn * elapsed_ / (period > 0 ? period : 1));
        f->setAnchoredPosition({x, f->anchoredPosition().y});
    }
}

void DragHint::dragged(Vec2, Vec2, float) {
    // Input before the first frame is ignored, as onFirstFrame sets the visual afterwards and
    // could undo the hide.
    if (started_) hide();
}

void DragHint::hide() {
    if (GameObject* v = visual.get()) v->setActive(false);
}

} // namespace sw
