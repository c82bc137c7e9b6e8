/*
 * Holds the points at zero or above in its setters and drops not-a-number, which would otherwise
 * persist through later sums.
 */
#include "game/combat/protection.h"

#include <algorithm>
#include <cmath>

#include "engine/data/registry.h"

namespace sw {

void Protection::describe(TypeBuilder<Protection>& t) {
    t.field("active", &Protection::active)
        .field("point", &Protection::point)
        .operation("AddProtection", &Protection::addProtection)
        .operation("RemoveProtection", &Protection::removeProtection)
        .operation("SetActive", &Protection::setActive);
}

void Protection::setPoint(float value) {
    if (std::isnan(value)) return;
    point = std::max(value, 0.0f);
}

void Protection::addProtection(float amount) {
    // A negative amount takes points away under the same floor: 3 plus -5 stores 0.
    if (active && !std::isnan(amount)) point = std::max(0.0f, point + amount);
}

void Protection::removeProtection(float amount) {
    // A negative amount adds points: 3 minus -2 stores 5.
    if (active && !std::isnan(amount)) point = std::max(0.0f, point - amount);
}

} // namespace sw
