/*
 * Fills a carousel view from the boat catalogue and updates the screen around it when the view
 * reports a selection. onFirstFrame installs the callback, hands over the entries and then raises
 * the start-up event, which a listener can answer with openBoatDetail. A reported index goes to
 * onSelectionChanged, which looks up the record in the same catalogue, so entries and records must
 * keep the same order.
 */
#include "game/ui/simple_scroll.h"

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/shop_elements_so.h"
#include "game/ui/scroll_view.h"
#include "game/ui/shop_button_manager.h"

namespace sw {

void SimpleScroll::describe(TypeBuilder<SimpleScroll>& t) {
    t.field("shopElementsSo", &SimpleScroll::shopElementsSo)
        .field("visual", &SimpleScroll::visual)
        .field("scrollView", &SimpleScroll::scrollView)
        .field("prevCellButton", &SimpleScroll::prevCellButton)
        .field("nextCellButton", &SimpleScroll::nextCellButton)
        .field("boatNameSprite", &SimpleScroll::boatNameSprite)
        .field("boatBGSprite", &SimpleScroll::boatBGSprite)
        .field("shopButtonManager", &SimpleScroll::shopButtonManager)
        .field("OnShopScrollInitialized", &SimpleScroll::OnShopScrollInitialized)
        .operation("OpenBoatDetail", &SimpleScroll::openBoatDetail)
        .operation("CloseBoatDetail", &SimpleScroll::closeBoatDetail);
}

void SimpleScroll::onFirstFrame() {
    ScrollView* view = scrollView.get();
    if (view) view->bindArrows(prevCellButton.get(), nextCellButton.get());
    // Installed before showItems, so a selection reported while the view fills is not missed.
    if (view) view->setOnSelectionChanged([this](int index) { onSelectionChanged(index); });

    std::vector<ItemData> items;
    if (shopElementsSo)
        for (const BoatDetail& d : shopElementsSo->BoatDetailList())
            items.push_back(
                {std::string(d.getBoatKey()), d.name, d.boatNameSprite, d.boatSprite, d.boatPrice});
    // An unset catalogue also ends up here. Start-up goes on after the log line: the view gets an
    // empty list and the event is still raised.
    if (items.empty()) world().log().error("Boat Detail List is empty");
    if (view) view->showItems(std::move(items));
    // Raised last, because a listener may call openBoatDetail at once and that needs the entries
    // in the view.
    OnShopScrollInitialized.raise();
}

void SimpleScroll::openBoatDetail(int index) {
    if (GameObject* v = visual.get()) v->setActive(true);
    if (ScrollView* view = scrollView.get()) view->showAt(index);
}

void SimpleScroll::closeBoatDetail() {
    if (GameObject* v = visual.get()) v->setActive(false);
}

void SimpleScroll::onSelectionChanged(int index) {
    const BoatDetail* record = shopElementsSo ? shopElementsSo->getBoatDetailByIndex(index) : nullptr;
    // Past this check shopElementsSo is known to be set, which the size lookup below relies on.
    if (!record) return; // an empty catalogue has nothing to show
    if (Image* name = boatNameSprite.get()) name->sprite = record->boatNameSprite;
    if (Image* background = boatBGSprite.get()) background->sprite = record->boatBGSprite;
    if (ShopButtonManager* buttons = shopButtonManager.get()) buttons->setShopButtonsState(*record);
    // With four boats last is 3, so index 0 hides the previous arrow and index 3 the next one. A
    // single boat hides both.
    const int last = int(shopElementsSo->BoatDetailList().size()) - 1;
    if (UIButton* prev = prevCellButton.get()) prev->gameObject().setActive(index != 0);
    if (UIButton* next = nextCellButton.get()) next->gameObject().setActive(index != last);
    if (auto* audio = world().services().get<AudioManager>()) {
        // Stopped first so that the previews of two boats do not overlap.
        audio->stopAllMusic();
        audio->playMusic(nameOf(record->backgroundMusic));
    }
}

} // namespace sw
