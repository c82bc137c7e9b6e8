#include "game/ui/coin_ui.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/save/coin_so.h"
#include "game/save/saved.h"

namespace sw {

void CoinUI::describe(TypeBuilder<CoinUI>& t) {
    t.field("coinTxt", &CoinUI::coinTxt)
        .field("openCoinStore", &CoinUI::openCoinStore)
        .field("coinSo", &CoinUI::coinSo)
        .operation("UpdateCoinTxt", &CoinUI::updateCoinTxt);
}

void CoinUI::onCreate() {
    UIButton* button = openCoinStore.get();
    if (!button) return;
    button->setButtonAction(*this, &CoinUI::openStore);
}

void CoinUI::openStore() {
    if (!world().sceneExists(kCoinStoreScene)) {
        world().log().warning(std::string("CoinUI: there is no coin store scene '") + kCoinStoreScene +
                              "', so the screen stays as it is");
        return;
    }
    world().loadScene(kCoinStoreScene, LoadMode::Single);
}

void CoinUI::onEnable() {
    if (coinSo) listen(coinSo->onCoinChanged, &CoinUI::showTotal);
}

void CoinUI::showTotal(int total) {
    if (Text* t = coinTxt.get()) t->setText(std::to_string(total));
}

void CoinUI::onFirstFrame() {
    updateCoinTxt();
}

void CoinUI::updateCoinTxt() {
    if (Text* t = coinTxt.get()) t->setText(std::to_string(readSaved(world(), SaveKeys::TotalCoin)));
}

} // namespace sw
