/*
 * Puts two finished strings into the panel's texts; the caller does the formatting, and a text
 * that is not set is skipped.
 */
#include "game/flow/score_setter.h"

#include "engine/data/registry.h"

namespace sw {

void ScoreSetter::describe(TypeBuilder<ScoreSetter>& t) {
    t.field("coinText", &ScoreSetter::coinText).field("distanceText", &ScoreSetter::distanceText);
}

void ScoreSetter::setScore(const std::string& coin, const std::string& distance) {
    if (Text* t = coinText.get()) t->setText(coin);
    if (Text* t = distanceText.get()) t->setText(distance);
}

} // namespace sw
