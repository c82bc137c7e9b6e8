/*
 * Turns messages from a popup channel into log lines, log panel text and popup windows. While
 * enabled, the display that holds the instance listens to the channel; call() unpacks each message
 * for showPopup(), which can also be called directly. A copy that fails to claim the instance sets
 * duplicate_, and its enable and disable then do nothing.
 */
#include "game/ui/popup_manager.h"

#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/event_channels.h"
#include "game/ui/log_display_manager.h"
#include "game/ui/set_popup.h"

namespace sw {

PopupManager* PopupManager::instance(const World& world) {
    return instanceOf<PopupManager>(world);
}

void PopupManager::onCreate() {
    // The result is kept because onEnable() and onDisable() may still run on a copy that lost the
    // claim; without the flag it would listen too and show messages twice.
    duplicate_ = !claimInstance(*this, {.keepAcrossLoads = _IsPersistent});
}

void PopupManager::onEnable() {
    if (duplicate_) return;
    if (!popupEvent) {
        world().log().error("Popup event object is not set in listener:" + gameObject().name());
        return;
    }
    listen(popupEvent->onEventRaised, &PopupManager::call);
}

void PopupManager::onDisable() {
    if (duplicate_) return;
    // The listener goes with the disable; the missing channel is still reported, as on enable.
    if (!popupEvent) world().log().error("Popup event object is not set in listener:" + gameObject().name());
}

void PopupManager::call(const Messenge& message) {
    showPopup(message.description, message.title, message.onlyLog);
}

void PopupManager::showPopup(const std::string& description, const std::string& title, bool onlyLog) {
    world().log().info(description);
    // The three outputs are decided separately. With useLog false, usePopup true and onlyLog
    // false, a message goes to the program log and a popup; with onlyLog true, the popup is left
    // out whatever usePopup says.
    if (useLog) {
        GameObject* panel = logDisplayManger.get();
        if (LogDisplayManager* display = panel ? panel->getComponent<LogDisplayManager>() : nullptr) {
            display->log(description);
        }
    }
    if (onlyLog || !usePopup) return;
    GameObject* popup = world().instantiate(popupTemplate.name, &transform());
    if (!popup) return; // the World logged why
    if (auto* filler = popup->getComponent<SetPopup>())
        filler->setPopupData(title, description, popupDuration);
}

void PopupManager::toggleLogPanel() {
    if (GameObject* panel = logDisplayManger.get()) panel->setActive(useLog);
}

void PopupManager::describe(TypeBuilder<PopupManager>& t) {
    t.field("_IsPersistent", &PopupManager::_IsPersistent)
        .field("popupEvent", &PopupManager::popupEvent)
        .field("usePopup", &PopupManager::usePopup)
        .field("popupDuration", &PopupManager::popupDuration)
        .field("popupTemplate", &PopupManager::popupTemplate)
        .field("useLog", &PopupManager::useLog)
        .field("logDisplayManger", &PopupManager::logDisplayManger)
        .operation("ToggleLogPanel", &PopupManager::toggleLogPanel);
}

} // namespace sw
