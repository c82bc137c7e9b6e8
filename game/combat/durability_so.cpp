/*
 * Keeps the hit points within range and tells listeners how they move. Direct hits and heals test
 * their gate first and then store through setCurrent, which does the clamping and raises the value
 * events before onHeal or onDamage follows. The over-time tasks end in the same heal and
 * takeDamage calls, one tick at a time, and share the holdHeal and holdDamage counters with the
 * other tasks of the asset. setCurrent itself tests no gate, so a direct write gets through while
 * healing or damage is forbidden.
 */
#include "game/combat/durability_so.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/scheduler.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {

// heal and takeDamage are overloaded, so the casts pick the one-argument versions as the named
// operations; a bare member pointer would be ambiguous.
void DurabilitySo::describe(TypeBuilder<DurabilitySo>& t) {
    t.field("current", &DurabilitySo::current)
        .field("max", &DurabilitySo::max)
        .field("canBeHealed", &DurabilitySo::canBeHealed)
        .field("canTakeDamage", &DurabilitySo::canTakeDamage)
        .field("holdDamage", &DurabilitySo::holdDamage)
        .field("holdHeal", &DurabilitySo::holdHeal)
        .field("startsWithMax", &DurabilitySo::startsWithMax)
        .field("onIncrease", &DurabilitySo::onIncrease)
        .field("onDecrease", &DurabilitySo::onDecrease)
        .field("onCurrentValueChanged", &DurabilitySo::onCurrentValueChanged)
        .field("onMaxChanged", &DurabilitySo::onMaxChanged)
        .field("onHealPermissionChanged", &DurabilitySo::onHealPermissionChanged)
        .field("onDamagePermissionChanged", &DurabilitySo::onDamagePermissionChanged)
        .field("onZero", &DurabilitySo::onZero)
        .field("onFull", &DurabilitySo::onFull)
        .field("onHeal", &DurabilitySo::onHeal)
        .field("onDamage", &DurabilitySo::onDamage)
        .operation("SetCurrent", &DurabilitySo::setCurrent)
        .operation("SetMax", &DurabilitySo::setMax)
        .operation("SetCanBeHealed", &DurabilitySo::setCanBeHealed)
        .operation("SetCanTakeDamage", &DurabilitySo::setCanTakeDamage)
        .operation("Heal", static_cast<void (DurabilitySo::*)(float)>(&DurabilitySo::heal))
        .operation("TakeDamage", static_cast<void (DurabilitySo::*)(float)>(&DurabilitySo::takeDamage))
        .operation("ImmuneFor", &DurabilitySo::immuneFor)
        .operation("NotifyValueChange", &DurabilitySo::notifyValueChange);
}

bool DurabilitySo::refuseNonFinite(const char* what, float value) {
    if (std::isfinite(value)) return false;
    world().log().warning(name() + ": " + what + "(" + std::to_string(value) +
                          ") refused: the value must be a finite number.");
    return true;
}

void DurabilitySo::setCurrent(float value) {
    if (refuseNonFinite("SetCurrent", value)) return;
    const float old = current;
    // Zero is tested before the maximum, so with max at 0 a value of 0 raises onZero and not
    // onFull.
    if (value <= 0) {
        current = 0;
        onZero.raise();
    } else if (value >= max) {
        current = max;
        onFull.raise();
    } else {
        current = value;
    }
    // The stored values decide the direction while the events carry the given one: with max 100
    // and 40 stored, setCurrent(130) stores 100, raises onFull, then onIncrease(130, 100) and
    // onCurrentValueChanged(130, 100).
    if (current > old)
        onIncrease.raise(value, max);
    else if (current < old)
        onDecrease.raise(value, max);
    else
        return;
    onCurrentValueChanged.raise(value, max);
}

void DurabilitySo::setMax(float value) {
    if (refuseNonFinite("SetMax", value)) return;
    const float previous = max;
    // A negative maximum becomes 0 and 1500 becomes 1000. Current may stay above a lowered maximum
    // until the next setCurrent.
    max = value < 0 ? 0 : std::min(value, GlobalMax);
    onMaxChanged.raise(previous, max);
}

void DurabilitySo::setCanBeHealed(bool value) {
    if (canBeHealed == value) return;
    canBeHealed = value;
    onHealPermissionChanged.raise(value);
}

void DurabilitySo::setCanTakeDamage(bool value) {
    if (canTakeDamage == value) return;
    canTakeDamage = value;
    onDamagePermissionChanged.raise(value);
}

float DurabilitySo::fillRatio(float value, float maximum) {
    // Written as a negation so that a maximum that is not a number also gives 0.
    if (!(maximum > 0)) return 0;
    const float ratio = value / maximum;
    // Dividing by a tiny maximum can overflow to infinity, which would otherwise be clamped to a
    // full bar.
    if (!std::isfinite(ratio)) return 0;
    return std::clamp(ratio, 0.0f, 1.0f);
}

void DurabilitySo::heal(float amount) {
    float ignored = 0;
    heal(amount, ignored);
}

void DurabilitySo::heal(float amount, float& healedAmount) {
    healedAmount = 0;
    // The negated comparison turns away not-a-number too, as every comparison with it is false.
    if (!(amount > 0) || !canBeHealed) return;
    if (current + amount > max) {
        // Taken before setCurrent overwrites current: at 90 of 100, a heal of 50 reports 10. An
        // infinite amount also lands here and simply fills the value.
        const float healed = max - current;
        setCurrent(max);
        healedAmount = healed;
        onHeal.raise(healed, max);
    } else {
        const float next = current + amount;
        setCurrent(next);
        healedAmount = amount;
        onHeal.raise(amount, next);
    }
}

void DurabilitySo::takeDamage(float damage) {
    if (!(damage > 0) || !canTakeDamage) return;
    const float rest = current - damage;
    // Only a hit beyond the rest is overkill: 20 damage at 20 leaves exactly 0 and raises
    // onDamage(20, 0). Infinite damage gives a rest of minus infinity and takes this branch, so
    // setCurrent gets a plain 0 and does not refuse it.
    if (rest < 0) {
        setCurrent(0);
        onDamage.raise(0, 0);
    } else {
        setCurrent(rest);
        onDamage.raise(damage, rest);
    }
}

void DurabilitySo::takeDamage(float damage, float& damageDealt) {
    damageDealt = 0;
    if (!(damage > 0) || !canTakeDamage) return;
    const float previous = current;
    const float rest = previous - damage;
    if (rest < 0) {
        damageDealt = previous;
        setCurrent(0);
        onDamage.raise(previous, 0);
    } else {
        damageDealt = damage;
        setCurrent(rest);
        onDamage.raise(damage, rest);
    }
}

std::int64_t DurabilitySo::tickCount(float duration, float interval) {
    if (!(duration > 0) || !(interval > 0)) return 0;
    const double ticks = std::ceil(double(duration) / double(interval));
    constexpr double most = double(std::numeric_limits<std::int64_t>::max());
    // As a double the 64-bit maximum rounds up to 2^63, which no longer fits the integer, so the
    // test must be strictly less before the cast below.
    if (!(ticks < most)) return std::numeric_limits<std::int64_t>::max();
    // An infinite interval makes the quotient 0; the lower bound still gives one tick.
    return std::max<std::int64_t>(1, std::int64_t(ticks));
}

void DurabilitySo::healOverTime(float regenAmount, float duration, float interval, float delay) {
    overTime(Kind::Heal, regenAmount, duration, interval, delay);
}

void DurabilitySo::takeDamageOverTime(float totalDamage, float duration, float interval, float delay) {
    overTime(Kind::Damage, totalDamage, duration, interval, delay);
}

Task DurabilitySo::overTime(Kind kind, float amount, float duration, float interval, float delay) {
    // The gate is read once, at the start. Later ticks meet it again inside heal or takeDamage,
    // and a tick refused there still lowers the pending amount.
    const bool gate = kind == Kind::Heal ? canBeHealed : canTakeDamage;
    // Infinite amounts or times would never finish; they count as invalid, like 0 or less.
    if (!gate || !(amount > 0) || !(duration > 0) || !(interval > 0) || !std::isfinite(amount) ||
        !std::isfinite(duration) || !std::isfinite(interval))
        co_return;
    float& pending = kind == Kind::Heal ? holdHeal : holdDamage;
    // Added before the delay, so the amount counts as pending while the task still waits.
    pending += amount;
    Scheduler& scheduler = world().scheduler();
    // The parameter hides the function of the same name, hence the sw:: prefix. A delay that is
    // negative or not finite is skipped.
    if (delay > 0 && std::isfinite(delay)) co_await sw::delay(scheduler, delay, Clocked::Scaled);
    const std::int64_t n = tickCount(duration, interval);
    const float perTick = amount / duration;
    // 10 over 5 s at 1 s gives 5 ticks of 2. At 0.5 s n is 10, but a task running alone has used
    // up its pending 10 after five ticks and stops there.
    for (std::int64_t i = 0; i < n && pending > 0; ++i) {
        co_await sw::delay(scheduler, interval, Clocked::Scaled);
        if (kind == Kind::Heal)
            heal(perTick);
        else
            takeDamage(perTick);
        pending -= perTick;
    }
}

void DurabilitySo::immuneFor(float seconds) {
    // Tested first because std::max(seconds, 0.0f) would hand a nan through.
    if (std::isnan(seconds)) {
        world().log().warning(name() + ": ImmuneFor(nan) refused: the period must be a number.");
        return;
    }
    immunePeriod(std::max(seconds, 0.0f));
}

Task DurabilitySo::immunePeriod(float seconds) {
    // The setter raises its event only on a change, so an overlapping period closes the gate
    // without a second event.
    setCanTakeDamage(false);
    co_await delay(world().scheduler(), seconds, Clocked::Scaled);
    setCanTakeDamage(true);
}

void DurabilitySo::notifyValueChange() {
    // A value already in range raises no change event here, only onZero or onFull at the ends,
    // while setMax still raises onMaxChanged.
    setCurrent(current);
    setMax(max);
}

void DurabilitySo::onEnable() {
    // Without startsWithMax the loaded value goes through the setter too, which brings it within
    // [0, max].
    setCurrent(startsWithMax ? max : current);
    setCanBeHealed(true);
    setCanTakeDamage(true);
}

} // namespace sw
