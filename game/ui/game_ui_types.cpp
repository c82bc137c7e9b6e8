/*
 * Tells the registry which C++ class stands behind each type name of the game's UI, from menus and
 * shops to popups, the log panel and small toggles. It is one flat run of calls with no conditions
 * and no state of its own. The template calls name the classes directly, which is why the header
 * of each one is included above.
 */
#include "game/ui/game_ui_types.h"

#include "engine/data/registry.h"
#include "game/data/event_channels.h"
#include "game/ui/ad_notification_ui.h"
#include "game/ui/ad_screen_ui.h"
#include "game/ui/buy_btn.h"
#include "game/ui/coin_store_ui.h"
#include "game/ui/coin_ui.h"
#include "game/ui/dev_only.h"
#include "game/ui/iap_item_list_so.h"
#include "game/ui/iap_item_ui.h"
#include "game/ui/log_controller.h"
#include "game/ui/log_display_manager.h"
#include "game/ui/main_menu_actions.h"
#include "game/ui/menu_stats_ui.h"
#include "game/ui/notification_ui.h"
#include "game/ui/options_menu_ui.h"
#include "game/ui/popup_manager.h"
#include "game/ui/reward_with_ad.h"
#include "game/ui/scroll_view.h"
#include "game/ui/select_btn.h"
#include "game/ui/set_active.h"
#include "game/ui/set_popup.h"
#include "game/ui/shop_button_manager.h"
#include "game/ui/shop_ui.h"
#include "game/ui/simple_cell.h"
#include "game/ui/simple_scroll.h"
#include "game/ui/steering_shop_scroll.h"
#include "game/ui/steering_shop_ui.h"
#include "game/ui/toggle_button_ui.h"
#include "game/ui/toggle_on_off.h"
#include "game/ui/toggle_switch.h"

namespace sw {

// The names are hand-written strings that match the class names. Renaming a class does not change
// its string, so the two have to be kept in step, and anything that refers to the type by its
// registered name has to follow a change of the string. A new UI type needs both its include and a
// line here.
void registerGameUiTypes(Registry& registry) {
    registry.component<MainMenuActions>("MainMenuActions");
    registry.component<AdScreenUI>("AdScreenUI");
    // The one data asset in the list: IAPItemListSO derives from DataAsset, not Component, so it
    // goes through asset().
    registry.asset<IAPItemListSO>("IAPItemListSO");
    registry.component<IAPItemUI>("IAPItemUI");
    registry.component<CoinStoreUI>("CoinStoreUI");
    registry.component<RewardWithAd>("RewardWithAd");
    registry.component<AdNotificationUI>("AdNotificationUI");
    registry.component<PopupManager>("PopupManager");
    registry.component<SetPopup>("SetPopup");
    registry.component<LogDisplayManager>("LogDisplayManager");
    registry.component<LogController>("LogController");
    registry.component<CoinUI>("CoinUI");
    registry.component<NotificationUI>("NotificationUI");
    registry.component<OptionsMenuUI>("OptionsMenuUI");
    registry.component<SetActive>("SetActive");
    registry.component<DevOnly>("DevOnly");
    registry.component<MenuStatsUI>("MenuStatsUI");
    registry.component<ToggleOnOff>("ToggleOnOff");
    registry.component<ToggleButtonUI>("ToggleButtonUI");
    registry.component<ToggleSwitch>("ToggleSwitch");
    registry.component<BuyBtn>("BuyBtn");
    registry.component<SelectBtn>("SelectBtn");
    registry.component<ScrollView>("ScrollView");
    registry.component<SimpleCell>("SimpleCell");
    registry.component<SimpleScroll>("SimpleScroll");
    registry.component<ShopButtonManager>("ShopButtonManager");
    registry.component<ShopUI>("ShopUI");
    registry.component<SteeringShopUI>("SteeringShopUI");
    registry.component<SteeringShopScroll>("SteeringShopScroll");
}

} // namespace sw
