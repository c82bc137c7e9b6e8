/*
 * Runs a wheel shop in which button position i stands for catalogue index i. A press, the first
 * setup and each opening go through updateOnSelectionChanged, which moves the highlight, lets the
 * base class set the buy or select button and then redraws the tiles. A buy or a select in the
 * base class comes back through ownershipChanged to refreshTiles, so the tiles are read afresh
 * from the save store after each change.
 */
#include "game/ui/steering_shop_ui.h"

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/data/key_manager.h"
#include "game/data/steering_elements_so.h"
#include "game/save/coin_so.h"
#include "game/save/save_data.h"
#include "game/ui/buy_btn.h"
#include "game/ui/coin_ui.h"
#include "game/ui/select_btn.h"

namespace sw {

namespace {

// Compares the button's own children in order, without going deeper, and returns the first match
// or null. The callers skip a null, so a button may lack any of the named children.
GameObject* childNamed(UIButton& button, std::string_view name) {
    for (Transform* child : button.transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

void setChildText(UIButton& button, std::string_view name, const std::string& text) {
    if (GameObject* child = childNamed(button, name))
        if (Text* t = child->getComponent<Text>()) t->setText(text);
}

// Accepts null because the previously selected button's handle may be empty.
void setBackground(UIButton* button, const std::string& sprite) {
    if (!button) return;
    if (Image* image = button->gameObject().getComponent<Image>()) image->sprite = sprite;
}

} // namespace

void SteeringShopUI::describe(TypeBuilder<SteeringShopUI>& t) {
    describeShop(t);
    t.field("steeringElementsSo", &SteeringShopUI::steeringElementsSo)
        .field("visual", &SteeringShopUI::visual)
        .field("animator", &SteeringShopUI::animator)
        .field("openMenuAnimationClip", &SteeringShopUI::openMenuAnimationClip)
        .field("steeringBtnBGNormal", &SteeringShopUI::steeringBtnBGNormal)
        .field("steeringBtnBGSelected", &SteeringShopUI::steeringBtnBGSelected)
        .field("steering1Btn", &SteeringShopUI::steering1Btn)
        .field("steering2Btn", &SteeringShopUI::steering2Btn)
        .field("steering3Btn", &SteeringShopUI::steering3Btn)
        .field("steering4Btn", &SteeringShopUI::steering4Btn)
        .field("steering5Btn", &SteeringShopUI::steering5Btn)
        .field("closeBtn", &SteeringShopUI::closeBtn)
        .operation("OpenShopUI", &SteeringShopUI::openShopUI)
        .operation("CloseShopUI", &SteeringShopUI::closeShopUI);
}

void SteeringShopUI::onCreate() {
    if (!steeringElementsSo || steeringElementsSo->SteeringDetailList().empty())
        world().log().error("Steering Elements SO is empty");
    // Set ahead of the first update, which returns early when the catalogue has no first record;
    // the first button then still counts as the selected one.
    _selectedSteeringBtn = steering1Btn;
    updateOnSelectionChanged(steering1Btn.get(), 0);
    const Handle<UIButton>* buttons[] = {&steering1Btn, &steering2Btn, &steering3Btn, &steering4Btn,
                                         &steering5Btn};
    // Each action carries its own button and index, so pressing steering3Btn shows the record at
    // index 2.
    for (int i = 0; i < 5; ++i)
        if (UIButton* b = buttons[i]->get())
            b->setButtonAction(*this, &SteeringShopUI::updateOnSelectionChanged, b, i);
    if (UIButton* b = closeBtn.get()) b->setButtonAction(*this, &SteeringShopUI::closeShopUI);
    if (GameObject* v = visual.get()) v->setActive(false);
}

void SteeringShopUI::openShopUI() {
    if (GameObject* v = visual.get()) v->setActive(true);
    if (Animator* a = animator.get()) a->play(kOpenState);
    // Goes back to the first wheel whatever was shown before, and rereads the save store, so coins
    // or wheels gained since the last opening are taken into account.
    updateOnSelectionChanged(steering1Btn.get(), 0);
}

void SteeringShopUI::closeShopUI() {
    Animator* a = animator.get();
    if (a) a->setTrigger(kCloseTrigger);
    // The clip's length is read here and passed on as the wait; without an animator the wait is 0
    // seconds. The panel stays active until closing hides it, so that the animation can be seen.
    startRoutine(closing(a ? a->clipLength(openMenuAnimationClip) : 0.0f));
}

Routine SteeringShopUI::closing(float seconds) {
    co_await waitRealSeconds(seconds);
    if (GameObject* v = visual.get()) v->setActive(false);
}

void SteeringShopUI::updateOnSelectionChanged(UIButton* button, int index) {
    const SteeringDetail* record =
        steeringElementsSo ? steeringElementsSo->getSteeringDetailByIndex(index) : nullptr;
    if (!record) return; // a button beyond the catalogue does nothing
    // The old button is reset before the new one is highlighted. When the same button is pressed
    // twice it gets the normal and then the selected background; the reverse order would leave it
    // looking unselected.
    setBackground(_selectedSteeringBtn.get(), steeringBtnBGNormal);
    _selectedSteeringBtn.reset(button);
    setBackground(button, steeringBtnBGSelected);
    showSteering(*record);
    refreshTiles();
}

void SteeringShopUI::refreshTiles() {
    const Handle<UIButton>* buttons[] = {&steering1Btn, &steering2Btn, &steering3Btn, &steering4Btn,
                                         &steering5Btn};
    const std::string selected =
        SaveData::getString(world(), KeyManager::SteeringSelected, KeyManager::DefaultSteering);
    for (int i = 0; i < 5; ++i) {
        UIButton* button = buttons[i]->get();
        const SteeringDetail* record =
            steeringElementsSo ? steeringElementsSo->getSteeringDetailByIndex(i) : nullptr;
        // A tile without a button or a record is left untouched, and the loop goes on with the
        // next one.
        if (!button || !record) continue;
        const std::string key(record->getSteeringKey());
        const bool owned = SaveData::getBool(world(), KeyManager::steeringBoughtKey(key), false);
        setChildText(*button, "Name", record->name);
        // Selected wins over owned, and owned over the price: a wheel priced 300 reads "Selected",
        // "Owned" or "300".
        setChildText(*button, "Price",
                     selected == key ? "Selected"
                     : owned         ? "Owned"
                                     : std::to_string(record->price));
        // The lock is also hidden on a selected wheel with no bought flag, as the default wheel
        // can be.
        if (GameObject* lock = childNamed(*button, "Lock")) lock->setActive(!owned && selected != key);
    }
}

} // namespace sw
