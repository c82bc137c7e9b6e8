// A shield pickup's effect: the player cannot be damaged for `immuneDuration` seconds of game
// time. A shield taken while another runs does not lengthen it (the first period to end wins).
#pragma once

#include "game/combat/item.h"

namespace sw {

class HealthSo;
template <class T>
class TypeBuilder;

class ItemShield : public Item {
public:
    static void describe(TypeBuilder<ItemShield>& t);

    HealthSo* healthSo = nullptr;
    int immuneDuration = 5; // seconds

    void collect() override;
};

} // namespace sw
