// What the two wheel shop screens share: for the wheel on show, a buy button with its price or a
// select button reading "Select" or "Selected", and the buy and select actions behind them.
// Buying sets the wheel's bought flag without selecting it; "Steering_1" is the selection while
// nothing else was chosen, but it is not marked owned.
//
// A buy looks at the save store again when it acts (a wheel found owned is not charged again), and
// the charge and the bought flag reach the save file in one write.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/data/describe.h"

namespace sw {

class BuyBtn;
class SelectBtn;
class CoinUI;
class CoinSo;
class UIButton;
struct SteeringDetail;

class SteeringShop : public Component {
public:
    Handle<BuyBtn> buyBtn;       // on an object that also carries a UIButton
    Handle<SelectBtn> selectBtn; // likewise
    Handle<CoinUI> coinUI;
    CoinSo* coinSo = nullptr;
    TemplateRef notificationTemplate;

protected:
    // Registers the shared fields for a screen type.
    template <class T>
    static void describeShop(TypeBuilder<T>& t) {
        t.field("buyBtn", &SteeringShop::buyBtn)
            .field("selectBtn", &SteeringShop::selectBtn)
            .field("coinUI", &SteeringShop::coinUI)
            .field("coinSo", &SteeringShop::coinSo)
            .field("notificationTemplate", &SteeringShop::notificationTemplate);
    }
    // Shows the buy or select button for the wheel and installs its action.
    void showSteering(const SteeringDetail& detail);
    // After a buy or a select (a screen refreshes what it shows of every wheel).
    virtual void ownershipChanged() {}

private:
    UIButton* buyButton() const;
    UIButton* selectButton() const;
    void showOwned(const std::string& key);
    void buy(const std::string& key, std::int32_t price);
    void select(const std::string& key);
};

} // namespace sw
