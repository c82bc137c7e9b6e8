/*
 * Tells the registry about eleven component types in one pass. The first four have their fields
 * and operations spelled out in call chains, while the other seven are given by name alone.
 * registerGameUiTypes() registers the same eleven names without chains, so a rename here has to be
 * made there too if the two are to agree.
 */
#include "game/ui/game_popup_types.h"

#include "engine/data/registry.h"
#include "game/data/event_channels.h"
#include "game/ui/coin_ui.h"
#include "game/ui/log_controller.h"
#include "game/ui/log_display_manager.h"
#include "game/ui/notification_ui.h"
#include "game/ui/options_menu_ui.h"
#include "game/ui/popup_manager.h"
#include "game/ui/set_active.h"
#include "game/ui/set_popup.h"
#include "game/ui/toggle_button_ui.h"
#include "game/ui/toggle_on_off.h"
#include "game/ui/toggle_switch.h"

namespace sw {

void registerGamePopupTypes(Registry& registry) {
    // Each string is passed separately from its member pointer, so renaming a C++ member leaves
    // the registered name as it was, including the spelling "logDisplayManger".
    registry.component<PopupManager>("PopupManager")
        .field("_IsPersistent", &PopupManager::_IsPersistent)
        .field("popupEvent", &PopupManager::popupEvent)
        .field("usePopup", &PopupManager::usePopup)
        .field("popupDuration", &PopupManager::popupDuration)
        .field("popupTemplate", &PopupManager::popupTemplate)
        .field("useLog", &PopupManager::useLog)
        .field("logDisplayManger", &PopupManager::logDisplayManger)
        .operation("ToggleLogPanel", &PopupManager::toggleLogPanel);

    registry.component<SetPopup>("SetPopup")
        .field("title", &SetPopup::title)
        .field("description", &SetPopup::description)
        .field("animationCom", &SetPopup::animationCom)
        .field("popupDuration", &SetPopup::popupDuration);

    registry.component<LogDisplayManager>("LogDisplayManager")
        .field("_controller", &LogDisplayManager::_controller);

    // This chain repeats the list in LogController::describe(), so a field or operation added to
    // one belongs in the other as well.
    registry.component<LogController>("LogController")
        .field("animationCom", &LogController::animationCom)
        .field("buttonImg", &LogController::buttonImg)
        .field("logTextBox", &LogController::logTextBox)
        .field("_panelOpen", &LogController::_panelOpen)
        .field("_logID", &LogController::_logID)
        .operation("OpenPanel", &LogController::openPanel)
        .operation("ClosePanel", &LogController::closePanel)
        .operation("LogPanelToggle", &LogController::logPanelToggle);

    registry.component<OptionsMenuUI>("OptionsMenuUI");
    registry.component<SetActive>("SetActive");
    registry.component<ToggleOnOff>("ToggleOnOff");
    registry.component<ToggleButtonUI>("ToggleButtonUI");
    registry.component<ToggleSwitch>("ToggleSwitch");
    // CoinUI needs no chain at this spot: its fields and its "UpdateCoinTxt" operation are listed
    // in its own describe().
    registry.component<CoinUI>("CoinUI");
    registry.component<NotificationUI>("NotificationUI");
}

} // namespace sw
