/*
 * Builds the coin store when its scene starts: wires the two navigation buttons, then makes one
 * line per pack by copying a template. Each copy is named, moved to its row and filled through
 * IAPItemUI::setIAPItem before it is switched on. From then on the line runs its own purchase, and
 * this class only handles leaving the scene.
 */
#include "game/ui/coin_store_ui.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/iap_item_list_so.h"
#include "game/ui/iap_item_ui.h"

namespace sw {

void CoinStoreUI::describe(TypeBuilder<CoinStoreUI>& t) {
    t.field("iapItemListSo", &CoinStoreUI::iapItemListSo)
        .field("IAPItemTemplate", &CoinStoreUI::IAPItemTemplate)
        .field("IAPItemParent", &CoinStoreUI::IAPItemParent)
        .field("homeButton", &CoinStoreUI::homeButton)
        .field("closeButton", &CoinStoreUI::closeButton)
        .field("lineSpacing", &CoinStoreUI::lineSpacing);
}

void CoinStoreUI::goHome() {
    world().loadScene("MainMenu", LoadMode::Single);
}

void CoinStoreUI::backToShop() {
    world().loadScene("ShopUI", LoadMode::Single);
}

void CoinStoreUI::onCreate() {
    if (UIButton* b = homeButton.get()) b->setButtonAction(*this, &CoinStoreUI::goHome);
    if (UIButton* b = closeButton.get()) b->setButtonAction(*this, &CoinStoreUI::backToShop);
    // With no list set the count is 0, so the store opens empty and the loop below never touches
    // the null pointer.
    const int count = iapItemListSo ? iapItemListSo->getIAPListCount() : 0;
    world().log().info("Number of items in IAPItemListSO is: " + std::to_string(count));
    GameObject* parent = IAPItemParent.get();
    for (int i = 0; i < count; ++i) {
        const IAPItemDetail& pack = *iapItemListSo->getIAPItemByIndex(i);
        GameObject* line = world().instantiate(IAPItemTemplate.name, parent ? &parent->transform() : nullptr);
        if (!line) return; // the World has logged why
        line->setName(pack.name);
        // The offset is relative to the template's own position: at the default spacing the first
        // line stays there and the third sits 460 lower.
        if (auto* rect = line->getComponent<RectTransform>())
            rect->setAnchoredPosition(rect->anchoredPosition() - Vec2{0, float(i) * lineSpacing});
        IAPItemUI* ui = line->getComponent<IAPItemUI>();
        if (!ui) {
            world().log().error("CoinStoreUI: the template '" + IAPItemTemplate.name +
                                "' has no IAPItemUI on its root");
            return;
        }
        ui->setIAPItem(pack);
        if (UIButton* buy = ui->buyButton.get()) buy->gameObject().setName(pack.name + "Button");
        // Activated last, so the line is already filled when it appears.
        line->setActive(true);
    }
}

} // namespace sw
