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

} // namespace sw
