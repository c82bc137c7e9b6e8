// The coin store scene ("CoinShopUI"): one line per pack of the list, home and close buttons.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/describe.h"
#include "game/flow/ui_button.h"

namespace sw {

class IAPItemListSO;

class CoinStoreUI : public Component {
public:
    static void describe(TypeBuilder<CoinStoreUI>& t);

    IAPItemListSO* iapItemListSo = nullptr;
    TemplateRef IAPItemTemplate; // one pack line, with an IAPItemUI on its root
    Handle<GameObject> IAPItemParent;
    Handle<UIButton> homeButton;
    Handle<UIButton> closeButton;
    // Lines are stacked downwards from the top of the parent, this far apart (canvas units).
    float lineSpacing = 230;

    // Buttons, the count line in the log, then the lines (each named after its pack, its buy
    // button after the pack too: "<name>Button").
    void onCreate() override;

private:
    void goHome();
    void backToShop();
};

} // namespace sw
