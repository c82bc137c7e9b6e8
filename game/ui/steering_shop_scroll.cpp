/*
 * Fills a carousel with the wheel catalogue and follows the entry it reports. onFirstFrame wires
 * the buttons and the callback, hands over the entries and hides the panel; openSteeringDetail
 * later shows the panel and moves the carousel. Entries are added in catalogue order, and
 * onSelectionChanged uses the reported index to look up the record that showSteering needs.
 */
#include "game/ui/steering_shop_scroll.h"

#include "engine/core/world.h"
#include "game/data/steering_elements_so.h"
#include "game/save/coin_so.h"
#include "game/ui/buy_btn.h"
#include "game/ui/coin_ui.h"
#include "game/ui/scroll_view.h"
#include "game/ui/select_btn.h"

namespace sw {

void SteeringShopScroll::describe(TypeBuilder<SteeringShopScroll>& t) {
    describeShop(t);
    t.field("steeringElementsSo", &SteeringShopScroll::steeringElementsSo)
        .field("visual", &SteeringShopScroll::visual)
        .field("scrollView", &SteeringShopScroll::scrollView)
        .field("prevCellButton", &SteeringShopScroll::prevCellButton)
        .field("nextCellButton", &SteeringShopScroll::nextCellButton)
        .field("closeButton", &SteeringShopScroll::closeButton)
        .field("steeringNameSprite", &SteeringShopScroll::steeringNameSprite)
        .field("onSteeringShopClose", &SteeringShopScroll::onSteeringShopClose)
        .operation("OpenSteeringDetail", &SteeringShopScroll::openSteeringDetail)
        .operation("CloseSteeringDetail", &SteeringShopScroll::closeSteeringDetail);
}

void SteeringShopScroll::onFirstFrame() {
    ScrollView* view = scrollView.get();
    if (view) view->bindArrows(prevCellButton.get(), nextCellButton.get());
    if (UIButton* b = closeButton.get()) b->setButtonAction(*this, &SteeringShopScroll::closeSteeringDetail);
    // Set before showItems, so that a selection reported while the entries are being filled in
    // reaches onSelectionChanged.
    if (view) view->setOnSelectionChanged([this](int index) { onSelectionChanged(index); });

    std::vector<ItemData> items;
    if (steeringElementsSo)
        for (const SteeringDetail& d : steeringElementsSo->SteeringDetailList())
            items.push_back(
                {std::string(d.getSteeringKey()), d.name, d.steeringNameSprite, d.steeringSprite, d.price});
    if (items.empty()) world().log().error("Steering Detail List is empty");
    // An empty list is handed over too, after the error is logged. The entries are moved out, so
    // items must not be read after this.
    if (view) view->showItems(std::move(items));
    if (GameObject* v = visual.get()) v->setActive(false);
}

void SteeringShopScroll::openSteeringDetail(int index) {
    if (GameObject* v = visual.get()) v->setActive(true);
    if (ScrollView* view = scrollView.get()) view->showAt(index);
}

void SteeringShopScroll::closeSteeringDetail() {
    if (GameObject* v = visual.get()) v->setActive(false);
    // Listeners run after the panel has been hidden, and also when no panel is set.
    onSteeringShopClose.raise();
}

void SteeringShopScroll::onSelectionChanged(int index) {
    const SteeringDetail* record =
        steeringElementsSo ? steeringElementsSo->getSteeringDetailByIndex(index) : nullptr;
    // Without a catalogue or a record for the index, the previous name plate and button actions
    // stay as they are.
    if (!record) return;
    if (Image* name = steeringNameSprite.get()) name->sprite = record->steeringNameSprite;
    showSteering(*record);
}

} // namespace sw
