// The wheel shop as a panel with five fixed wheel buttons: the pressed button gets the selected
// background, and the wheel it stands for is shown with its buy or select button. Opening shows
// wheel 1; closing plays the panel's closing animation in real time and hides it. Wheel buttons
// beyond the catalogue's length do nothing. Every wheel button shows its wheel's name, its price (or
// "Owned", "Selected") and a lock while it is not owned: children named "Name", "Price", "Lock".
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/flow/ui_button.h"
#include "game/ui/steering_shop.h"

namespace sw {

class SteeringElementsSO;

class SteeringShopUI : public SteeringShop {
public:
    static void describe(TypeBuilder<SteeringShopUI>& t);
    static constexpr std::string_view kOpenState = "OptionsMenuOpen";
    static constexpr std::string_view kCloseTrigger = "CloseMenu";

    SteeringElementsSO* steeringElementsSo = nullptr;
    Handle<GameObject> visual;
    Handle<Animator> animator;
    std::string openMenuAnimationClip; // its length times the closing
    std::string steeringBtnBGNormal;   // sprite names of the wheel buttons' backgrounds
    std::string steeringBtnBGSelected;
    Handle<UIButton> steering1Btn;
    Handle<UIButton> steering2Btn;
    Handle<UIButton> steering3Btn;
    Handle<UIButton> steering4Btn;
    Handle<UIButton> steering5Btn;
    Handle<UIButton> closeBtn;

    void onCreate() override;

    void openShopUI();
    void closeShopUI();
    // Marks `button` as pressed and shows the wheel at `index`.
    void updateOnSelectionChanged(UIButton* button, int index);

    // Names, prices and locks of the five wheel buttons.
    void refreshTiles();

private:
    void ownershipChanged() override { refreshTiles(); }
    Routine closing(float seconds);
    Handle<UIButton> _selectedSteeringBtn;
};

} // namespace sw
