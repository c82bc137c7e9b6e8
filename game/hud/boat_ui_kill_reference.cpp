/*
 * Copies the kill count from the StarPointSo into a label on enable; with either reference empty,
 * the label keeps the text it had.
 */
#include "game/hud/boat_ui_kill_reference.h"

#include <string>

#include "engine/data/registry.h"
#include "game/data/star_point_so.h"

namespace sw {

void BoatUIKillReference::describe(TypeBuilder<BoatUIKillReference>& t) {
    t.field("starPointSo", &BoatUIKillReference::starPointSo).field("text", &BoatUIKillReference::text);
}

void BoatUIKillReference::onEnable() {
    if (Text* label = text.get(); label && starPointSo)
        label->setText(std::to_string(starPointSo->killCount()));
}

} // namespace sw
