/*
 * Holds the captains' sprite records as described data and answers lookups with a linear scan of
 * the list that the boy flag selects.
 */
#include "game/hud/so_player_expressions.h"

#include "engine/data/registry.h"

namespace sw {

void Expression::describe(TypeBuilder<Expression>& t) {
    t.field("expression", &Expression::expression).field("sprite", &Expression::sprite);
}

void SOPlayerExpressions::describe(TypeBuilder<SOPlayerExpressions>& t) {
    t.field("boyExpressions", &SOPlayerExpressions::boyExpressions)
        .field("girlExpressions", &SOPlayerExpressions::girlExpressions);
}

// The returned pointer refers to the string inside the list, so it must not be kept across a
// change to that vector.
const std::string* SOPlayerExpressions::find(bool boy, ExpressionsEnum e) const {
    for (const Expression& x : boy ? boyExpressions : girlExpressions)
        if (x.expression == e) return &x.sprite;
    return nullptr;
}

} // namespace sw
