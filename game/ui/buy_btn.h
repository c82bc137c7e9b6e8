// The label of a shop's buy button: the price in coins.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace sw {

template <class T>
class TypeBuilder;

class BuyBtn : public Component {
public:
    static void describe(TypeBuilder<BuyBtn>& t);

    Handle<Text> priceTxt;

    // Writes the price in decimal.
    void setButton(std::int32_t price);
};

class Button;

// A buy button the player cannot afford yet looks disabled (its resting tint greyed) while it
// still answers a tap, with the notice and its way to the coin store.
inline constexpr Color kUnaffordableTint{0.6f, 0.6f, 0.6f, 1};
void showAffordable(Button& button, bool affordable);

} // namespace sw
