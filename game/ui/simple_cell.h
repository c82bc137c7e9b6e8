// One cell of the shops' carousel: shows the entry's picture, and looks the way the designer's
// "scroll" animation clip has it at the cell's place on the strip (0 left end, 1 right end). A
// click on the cell selects its entry.
#pragma once

#include "engine/anim/animator.h"
#include "engine/ui/carousel.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "game/ui/item_data.h"

namespace sw {

class SimpleCell : public CarouselCellOf<ItemData, Context>, public PointerClickHandler {
public:
    static void describe(TypeBuilder<SimpleCell>& t);
    static constexpr std::string_view kScrollState = "scroll";

    Handle<Animator> animator;
    Handle<Image> boatSprite;
    float currentPosition = 0;

    void updateContent(const ItemData& item) override;
    void updatePosition(float position) override;
    void onEnable() override;
    void onPointerClick(const PointerEventData& event) override;
};

} // namespace sw
