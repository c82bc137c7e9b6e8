// Hit points held in a shared data asset: hazards call takeDamage, healers heal, the shield calls
// immuneFor, and every display listens to the events. Nobody keeps a copy of the value.
//
// The value setter (setCurrent) stores the value clamped to [0, max], raising first onZero (when
// given 0 or less) or onFull (when given max or more), also when the value was already there;
// then onIncrease or onDecrease when the stored value moved, and then onCurrentValueChanged; all
// three carry the value as given (before clamping) and the maximum. An unchanged value raises only
// onZero/onFull. Not-a-number and infinite values are refused with a warning.
//
// takeDamage and heal ignore amounts of 0 or less, not a number, and closed gates (canTakeDamage,
// canBeHealed). A hit bigger than what is left empties the value and raises onDamage(0, 0).
//
// Over-time work (healOverTime, takeDamageOverTime, immuneFor) runs in game time: it stands still
// while the time scale is 0, so nothing ticks behind a paused or game-over screen.
#pragma once

#include <cstdint>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace sw {

template <class T>
class TypeBuilder;

class DurabilitySo : public DataAsset {
public:
    static void describe(TypeBuilder<DurabilitySo>& t);
    static constexpr float GlobalMax = 1000.0f; // largest maximum

    // Designer data, in the asset's field order.
    float current = 100;       // "Current Durability"
    float max = 100;           // "Max Durability"
    bool canBeHealed = true;   // heal gate
    bool canTakeDamage = true; // damage gate
    float holdDamage = 0;      // damage still pending from over-time tasks
    float holdHeal = 0;        // healing still pending from over-time tasks
    bool startsWithMax = true; // the value is set to the maximum when the asset loads

    Event<float, float> onIncrease;            // (value, max)
    Event<float, float> onDecrease;            // (value, max)
    Event<float, float> onCurrentValueChanged; // (value, max), after onIncrease / onDecrease
    Event<float, float> onMaxChanged;          // (previous max, new max), on every Max write
    Event<bool> onHealPermissionChanged;       // the new canBeHealed, on a change
    Event<bool> onDamagePermissionChanged;     // the new canTakeDamage, on a change
    Event<> onZero;                            // given 0 or less
    Event<> onFull;                            // given max or more
    Event<float, float> onHeal;                // (healed amount, new value)
    Event<float, float> onDamage;              // (dealt amount, new value); (0, 0) on overkill

    float getCurrent() const { return current; }
    void setCurrent(float value);
    float getMax() const { return max; }
    // Clamped to [0, GlobalMax]; raises onMaxChanged even when unchanged; the value is not touched.
    void setMax(float value);
    bool getCanBeHealed() const { return canBeHealed; }
    void setCanBeHealed(bool value);
    bool getCanTakeDamage() const { return canTakeDamage; }
    void setCanTakeDamage(bool value);
    // current / max within [0, 1]; 0 while the maximum is 0.
    float fillRatio() const { return fillRatio(current, max); }
    static float fillRatio(float value, float maximum);

    void heal(float amount);
    // As heal(amount); healedAmount is 0 unless the heal happened, then what onHeal reported.
    void heal(float amount, float& healedAmount);
    void takeDamage(float damage);
    // As takeDamage(damage); damageDealt is what the hit removed (the previous value on overkill,
    // which then raises onDamage(previous, 0)).
    void takeDamage(float damage, float& damageDealt);

    // `amount` spread over ceil(duration / interval) ticks, one every `interval` seconds of game
    // time after `delay`, each applying amount / duration per tick while pending healing or damage
    // is left (shared by all tasks of this asset). Fire and forget; nothing cancels a started task.
    void healOverTime(float regenAmount, float duration, float interval, float delay);
    void takeDamageOverTime(float totalDamage, float duration, float interval, float delay);
    // Forbids damage for `seconds` of game time. Each call ends its own period by allowing damage
    // again, so a second call does not extend the first: the first period to end wins.
    void immuneFor(float seconds);
    // Re-applies the value through setCurrent, then the maximum through setMax.
    void notifyValueChange();

    // ceil(duration / interval) in 64 bits, at least 1 (0 when interval or duration is not above 0).
    static std::int64_t tickCount(float duration, float interval);

    void onEnable() override;

private:
    enum class Kind : std::uint8_t { Heal, Damage };
    Task overTime(Kind kind, float amount, float duration, float interval, float delay);
    Task immunePeriod(float seconds);
    bool refuseNonFinite(const char* what, float value);
};

} // namespace sw
