#include "game/ui/simple_cell.h"

#include <algorithm>

#include "engine/data/registry.h"

namespace sw {

void SimpleCell::describe(TypeBuilder<SimpleCell>& t) {
    t.field("animator", &SimpleCell::animator)
        .field("boatSprite", &SimpleCell::boatSprite)
        .field("currentPosition", &SimpleCell::currentPosition);
}

void SimpleCell::updateContent(const ItemData& item) {
    if (Image* image = boatSprite.get()) image->sprite = item.BoatSprite;
}

void SimpleCell::updatePosition(float position) {
    currentPosition = position;
    Animator* a = animator.get();
    if (!a || !a->isActiveAndEnabled()) return;
    // Places beyond the ends only occur while a cell scrolls out of sight: hold the end pose.
    a->play(kScrollState, 0, std::clamp(position, 0.0f, 1.0f));
    a->speed = 0;
}

void SimpleCell::onEnable() {
    updatePosition(currentPosition);
}

void SimpleCell::onPointerClick(const PointerEventData&) {
    if (Context* c = context(); c && c->OnCellClicked && index() >= 0) c->OnCellClicked(index());
}

} // namespace sw
