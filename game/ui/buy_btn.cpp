/*
 * Writes a shop price into its label and tints a buy button by whether the player can afford it,
 * leaving the button pressable.
 */
#include "game/ui/buy_btn.h"

#include <string>

#include "engine/data/registry.h"
#include "engine/ui/button.h"

namespace sw {

void BuyBtn::describe(TypeBuilder<BuyBtn>& t) {
    t.field("priceTxt", &BuyBtn::priceTxt);
}

void showAffordable(Button& button, bool affordable) {
    button.normalColor = affordable ? Color::white() : kUnaffordableTint;
}

void BuyBtn::setButton(std::int32_t price) {
    if (Text* t = priceTxt.get()) t->setText(std::to_string(price));
}

} // namespace sw
