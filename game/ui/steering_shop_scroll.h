// The wheel shop as a carousel (the boat shop's carousel list over the wheel catalogue): the wheel
// on show gets its name plate and its buy or select button. The arrows stay visible at the ends;
// the carousel ignores moves beyond them.
#pragma once

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/flow/ui_button.h"
#include "game/ui/steering_shop.h"

namespace sw {

class SteeringElementsSO;
class ScrollView;

class SteeringShopScroll : public SteeringShop {
public:
    static void describe(TypeBuilder<SteeringShopScroll>& t);

    SteeringElementsSO* steeringElementsSo = nullptr;
    Handle<GameObject> visual;
    Handle<ScrollView> scrollView;
    Handle<UIButton> prevCellButton;
    Handle<UIButton> nextCellButton;
    Handle<UIButton> closeButton;
    Handle<Image> steeringNameSprite;
    Event<> onSteeringShopClose;

    void onFirstFrame() override;

    void openSteeringDetail(int index);
    void closeSteeringDetail();
    void onSelectionChanged(int index);
};

} // namespace sw
