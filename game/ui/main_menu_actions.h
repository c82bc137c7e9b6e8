// The main menu's own buttons and its first-start defaults. On its first frame it installs the
// settings and shop actions, fills the settings and the first boat when missing, and clears the
// revive flag.
#pragma once

#include "engine/core/component.h"
#include "game/flow/ui_button.h"

namespace sw {

class MainMenuActions : public Component {
public:
    static void describe(TypeBuilder<MainMenuActions>& t);
    // The scene the shop button opens (the store's path "Scenes/ShopUI" names this scene).
    static constexpr const char* kShopScene = "ShopUI";

    void onFirstFrame() override;

    // For "IsHapticOn", "IsSoundOn", "IsMusicOn" and then "Boat_1BoatBought": true when the store
    // holds nothing of any kind under the key.
    void setDefaultBoat();
    void shopButtonAction();
    void settingButtonAction();

    Handle<UIButton> settingButton;
    Handle<UIButton> shopButton;
};

} // namespace sw
