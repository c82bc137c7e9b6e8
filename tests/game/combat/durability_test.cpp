// The durability model: the setter's event order and clamping, hits and heals with their gates,
// immunity in game time, the once-per-run revive, and the over-time ticks (also with time stopped).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/combat/health_so.h"
#include "game/combat/protection.h"

namespace sw {
namespace {

// Puts a HealthSo into a known state, makes a call or lets time run, and compares the stored value
// and the exact ordered list of events with the expected ones. Health owns the World and writes
// each event down as text, so the case tables can give their expectations as strings. Timed
// effects advance when the world is stepped, in frames of 1/60 s, so the timed tests stop a little
// before and a little after each deadline. The closing test covers Protection, which needs no
// world.
constexpr float kFrame = 1.0f / 60.0f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

std::string num(float v) {
    char buffer[32];
    // %g drops trailing zeros, so 70.0f prints as "70" and matches the strings in the case tables.
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

// A health asset whose every event is written down as text, in order.
struct Health {
    World world;
    // Points into the asset that the world owns, so it is valid as long as this Health is.
    HealthSo* so = nullptr;
    std::vector<std::string> events;

    explicit Health(float current = 100, float max = 100) {
        so = &static_cast<HealthSo&>(world.addAsset("PlayerHealth", std::make_unique<HealthSo>()));
        // The fields are written directly and before the listeners exist, so the starting state
        // records no event and even a zero maximum can be set up.
        so->max = max;
        so->current = current;
        // The inner lambda copies the pointer to the name, which stays valid because the names are
        // string literals. It also keeps this, so a Health must not be moved or copied once built.
        const auto two = [this](const char* what) {
            return [this, what](float a, float b) {
                events.push_back(std::string(what) + "(" + num(a) + ", " + num(b) + ")");
            };
        };
        const auto none = [this](const char* what) { return [this, what] { events.push_back(what); }; };
        const auto flag = [this](const char* what) {
            return [this, what](bool b) { events.push_back(std::string(what) + (b ? "(true)" : "(false)")); };
        };
        // All the listeners share one owner, so the running tag is what tells their keys apart.
        std::size_t tag = 0;
        so->onIncrease.addListener(ListenerKey::tagged(this, ++tag), two("increase"));
        so->onDecrease.addListener(ListenerKey::tagged(this, ++tag), two("decrease"));
        so->onCurrentValueChanged.addListener(ListenerKey::tagged(this, ++tag), two("changed"));
        so->onMaxChanged.addListener(ListenerKey::tagged(this, ++tag), two("max"));
        so->onHeal.addListener(ListenerKey::tagged(this, ++tag), two("heal"));
        so->onDamage.addListener(ListenerKey::tagged(this, ++tag), two("damage"));
        so->onZero.addListener(ListenerKey::tagged(this, ++tag), none("zero"));
        so->onFull.addListener(ListenerKey::tagged(this, ++tag), none("full"));
        so->onRevive.addListener(ListenerKey::tagged(this, ++tag), none("revive"));
        so->onDamagePermissionChanged.addListener(ListenerKey::tagged(this, ++tag), flag("damageAllowed"));
        so->onHealPermissionChanged.addListener(ListenerKey::tagged(this, ++tag), flag("healAllowed"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }
    // Rounds to whole frames: 0.1 s is 6 frames and 1.9 s is 114.
    void seconds(float s) { frames(int(std::lround(s / kFrame))); }
};

using Events = std::vector<std::string>;

TEST(Durability, TheSetterClampsAndRaisesZeroOrFullBeforeTheChangeEvents) {
    struct Case {
        float start, value, stored;
        Events events;
    };
    // The change events carry the requested value, not the stored one: writing 250 stores 100 but
    // announces increase(250, 100). Zero and full depend on where the value ends up, so they fire
    // even when nothing changed, while the change events need a real difference.
    const Case cases[] = {
        {40, -5, 0, {"zero", "decrease(-5, 100)", "changed(-5, 100)"}},
        {40, 60, 60, {"increase(60, 100)", "changed(60, 100)"}},
        {40, 250, 100, {"full", "increase(250, 100)", "changed(250, 100)"}},
        {100, 100, 100, {"full"}}, // already full: onFull only
        {0, 0, 0, {"zero"}},       // already empty: onZero again, nothing else
        {40, 40, 40, {}},
    };
    for (const Case& c : cases) {
        Health h(c.start);
        h.so->setCurrent(c.value);
        EXPECT_EQ(h.so->getCurrent(), c.stored) << c.start << " <- " << c.value;
        EXPECT_EQ(h.events, c.events) << c.start << " <- " << c.value;
    }
}

TEST(Durability, NonFiniteValuesAreRefusedByTheSetters) {
    // NaN fails every ordered comparison, so clamping alone could let it through. A refused write
    // leaves both values as they were, raises no event and leaves a line in the log.
    for (float bad : {kNaN, kInf, -kInf}) {
        Health h(40);
        h.so->setCurrent(bad);
        h.so->setMax(bad);
        EXPECT_EQ(h.so->getCurrent(), 40);
        EXPECT_EQ(h.so->getMax(), 100);
        EXPECT_TRUE(h.events.empty()) << bad;
        EXPECT_TRUE(h.world.log().contains("refused")) << bad;
    }
}

TEST(Durability, TheMaximumIsClampedAndAnnouncedOnEveryWrite) {
    // The maximum is kept within 0 to 1000. The event carries the old and the stored maximum, so
    // 5000 gives max(100, 1000), and writing the same 100 again still gives max(100, 100). The
    // current value may end up above the new maximum: 40 stays 40 under a maximum of 0.
    const std::pair<float, float> cases[] = {{5000, 1000}, {-1, 0}, {250, 250}, {100, 100}};
    for (auto [value, stored] : cases) {
        Health h(40);
        h.so->setMax(value);
        EXPECT_EQ(h.so->getMax(), stored);
        EXPECT_EQ(h.events, (Events{"max(100, " + num(stored) + ")"}));
        EXPECT_EQ(h.so->getCurrent(), 40) << "the value is not touched";
    }
}

TEST(Durability, AFillOfAZeroMaximumReadsZero) {
    Health h(0, 0);
    // Dividing 0 by 0 would give NaN, so an empty maximum has to be handled apart. A negative
    // value reads as an empty bar.
    EXPECT_EQ(h.so->fillRatio(), 0);
    EXPECT_EQ(DurabilitySo::fillRatio(30, 100), 0.3f);
    EXPECT_EQ(DurabilitySo::fillRatio(-5, 100), 0);
}

TEST(Durability, HitsLowerTheValueAndReportWhatTheyDealt) {
    struct Case {
        float start, hit;
        bool immune;
        float after;
        Events events;
        float dealt; // reported by the overload with an out parameter
    };
    // The hit is limited before it reaches the setter: 30 on 20 announces decrease(0, 100), not
    // decrease(-10, 100). In that case the out parameter reports the 20 really lost, while the
    // damage event carries 0. Immune, zero, negative and NaN hits raise nothing at all.
    const Case cases[] = {
        {100, 30, false, 70, {"decrease(70, 100)", "changed(70, 100)", "damage(30, 70)"}, 30},
        {20, 20, false, 0, {"zero", "decrease(0, 100)", "changed(0, 100)", "damage(20, 0)"}, 20},
        {20, 30, false, 0, {"zero", "decrease(0, 100)", "changed(0, 100)", "damage(0, 0)"}, 20},
        {0, 10, false, 0, {"zero", "damage(0, 0)"}, 0}, // an empty health still hears the hit
        {50, 30, true, 50, {}, 0},
        {50, 0, false, 50, {}, 0},
        {50, -4, false, 50, {}, 0},
        {50, kNaN, false, 50, {}, 0},
    };
    for (const Case& c : cases) {
        Health h(c.start);
        h.so->canTakeDamage = !c.immune;
        h.so->takeDamage(c.hit);
        EXPECT_EQ(h.so->getCurrent(), c.after) << c.start << " - " << c.hit;
        EXPECT_EQ(h.events, c.events) << c.start << " - " << c.hit;

        // The first health has already been hit, so the overload gets a fresh one in the same
        // state. Starting dealt at -1 proves that a reported 0 was really written.
        Health o(c.start);
        o.so->canTakeDamage = !c.immune;
        float dealt = -1;
        o.so->takeDamage(c.hit, dealt);
        EXPECT_EQ(dealt, c.dealt) << c.start << " - " << c.hit;
        EXPECT_EQ(o.so->getCurrent(), c.after);
    }
}

TEST(Durability, HealsRaiseTheValueUpToTheMaximum) {
    struct Case {
        float start, amount;
        bool allowed;
        Events events;
        float healed;
    };
    // The heal event and the out parameter both give the amount gained, so 10 on 95 reports 5.
    // Healing a full health still raises full and heal(0, 100), but a closed gate or an invalid
    // amount raises nothing.
    const Case cases[] = {
        {40, 20, true, {"increase(60, 100)", "changed(60, 100)", "heal(20, 60)"}, 20},
        {95, 10, true, {"full", "increase(100, 100)", "changed(100, 100)", "heal(5, 100)"}, 5},
        {100, 10, true, {"full", "heal(0, 100)"}, 0},
        {40, 20, false, {}, 0},
        {40, kNaN, true, {}, 0},
        {40, -1, true, {}, 0},
    };
    for (const Case& c : cases) {
        Health h(c.start);
        h.so->canBeHealed = c.allowed;
        float healed = -1;
        h.so->heal(c.amount, healed);
        EXPECT_EQ(h.events, c.events) << c.start << " + " << c.amount;
        EXPECT_EQ(healed, c.healed) << c.start << " + " << c.amount;
    }
}

TEST(Durability, TheFirstImmunePeriodToEndAllowsDamageAgain) {
    Health h;
    // The first period runs from 0 to 5 s and the second from 3 to 8 s. The checks fall at 4.9 s,
    // when the gate is still closed, at 5.1 s, when the first end has opened it, and at 8.1 s,
    // after the second end.
    h.so->immuneFor(5);
    EXPECT_FALSE(h.so->getCanTakeDamage());
    h.seconds(3);
    h.so->immuneFor(5); // does not extend the running period
    h.seconds(1.9f);
    EXPECT_FALSE(h.so->getCanTakeDamage());
    h.seconds(0.2f);
    EXPECT_TRUE(h.so->getCanTakeDamage()) << "the first period ends at 5 s";
    h.so->takeDamage(10);
    EXPECT_EQ(h.so->getCurrent(), 90);
    h.seconds(3);
    EXPECT_TRUE(h.so->getCanTakeDamage());
    // One damageAllowed(false) for two calls: the second immuneFor found the gate already closed
    // and announced nothing.
    EXPECT_EQ(h.events, (Events{"damageAllowed(false)", "damageAllowed(true)", "decrease(90, 100)",
                                "changed(90, 100)", "damage(10, 90)"}))
        << "the second period ends on an open gate: no event";
}

TEST(Durability, ImmunityWaitsWhileTimeIsStopped) {
    Health h;
    h.so->immuneFor(1);
    h.world.time().setTimeScale(0);
    // 600 frames pass with no game time, so the full second of immunity is still left when the
    // scale returns to 1.
    h.seconds(10);
    EXPECT_FALSE(h.so->getCanTakeDamage());
    h.world.time().setTimeScale(1);
    h.seconds(1.05f);
    EXPECT_TRUE(h.so->getCanTakeDamage());
}

TEST(Durability, TheReviveWorksOncePerRunAndTheResetGivesItBack) {
    Health h(0);
    EXPECT_TRUE(h.so->revive());
    // The refill goes through the same events as any other change, and revive comes last, so its
    // listeners find the health already full.
    EXPECT_EQ(h.events, (Events{"full", "increase(100, 100)", "changed(100, 100)", "revive"}));
    h.so->setCurrent(0);
    // Drops the events of setting the value to 0, so the list shows only what the refused revive
    // raises.
    h.events.clear();
    EXPECT_FALSE(h.so->revive());
    EXPECT_TRUE(h.events.empty());
    EXPECT_EQ(h.so->getCurrent(), 0);

    // Writing the fields directly closes both gates silently. The reset then has to reopen them,
    // and it announces that after the refill.
    h.so->canTakeDamage = false;
    h.so->canBeHealed = false;
    h.so->resetHealth();
    EXPECT_EQ(h.so->reviveCount, 0);
    EXPECT_EQ(h.so->getCurrent(), 100);
    EXPECT_EQ(h.events, (Events{"full", "increase(100, 100)", "changed(100, 100)", "damageAllowed(true)",
                                "healAllowed(true)"}));
    EXPECT_TRUE(h.so->revive());
}

TEST(Durability, OverTimeTicksApplyThePerSecondAmountAndKeepTheRemainderPending) {
    struct Case {
        float amount, duration, interval;
        int ticks; // applied in all
        float perTick;
        float pendingAfter;
    };
    // A tick applies amount / duration whatever the interval is, so the applied total need not
    // equal the amount. In the first row 3 ticks of 1.2 apply 3.6 and leave 6 - 3.6 = 2.4 pending.
    // Ticks also stop once nothing is pending, even if more were planned.
    const Case cases[] = {
        {6, 5, 2, 3, 1.2f, 2.4f}, // ceil(5 / 2) = 3 ticks of 6 / 5
        {10, 5, 0.5f, 5, 2, 0},   // 10 ticks planned, the pending 10 is used up after 5
        {3, 1, 0.25f, 1, 3, 0},   // 4 planned; one tick of 3 per second uses it all
    };
    for (const Case& c : cases) {
        // Starting at 10 leaves room for the largest heal, so no tick is cut short by the maximum.
        Health h(10);
        int ticks = 0;
        h.so->onHeal.addListener(ListenerKey::tagged(&ticks, 0), [&](float amount, float) {
            ++ticks;
            EXPECT_FLOAT_EQ(amount, c.perTick);
        });
        h.so->healOverTime(c.amount, c.duration, c.interval, 0);
        // The whole amount is pending from the moment of the call, before the first tick.
        EXPECT_FLOAT_EQ(h.so->holdHeal, c.amount);
        // Two intervals beyond the duration give any surplus tick the time to show up in the
        // count.
        h.seconds(c.duration + 2 * c.interval);
        EXPECT_EQ(ticks, c.ticks) << c.amount << " over " << c.duration << " every " << c.interval;
        EXPECT_NEAR(h.so->holdHeal, c.pendingAfter, 1e-5);
    }
}

TEST(Durability, OverTimeDamageWaitsWhileTimeIsStoppedAndDelaysInGameTime) {
    Health h(100);
    h.so->takeDamageOverTime(10, 2, 1, 0.5f); // ticks of 5 at 1.5 s and 2.5 s
    // Stops just short of the first tick. Game time later reaches 1.55 s and 2.55 s, just past
    // each tick, and the 30 s at scale 0 do not count.
    h.seconds(1.45f);
    EXPECT_EQ(h.so->getCurrent(), 100);
    h.world.time().setTimeScale(0);
    h.seconds(30);
    EXPECT_EQ(h.so->getCurrent(), 100) << "no tick while time is stopped";
    h.world.time().setTimeScale(1);
    h.seconds(0.1f);
    EXPECT_EQ(h.so->getCurrent(), 95);
    h.seconds(1);
    EXPECT_EQ(h.so->getCurrent(), 90);
    EXPECT_NEAR(h.so->holdDamage, 0, 1e-5);
}

TEST(Durability, InvalidOverTimeArgumentsFinishAtOnce) {
    // Each row is amount, duration and interval with one of them invalid. Nothing may stay
    // pending, as no tick would ever use it up.
    const float cases[][3] = {{0, 5, 1}, {10, 0, 1}, {10, 5, 0}, {kNaN, 5, 1}, {10, kInf, 1}, {10, 5, -1}};
    for (const auto& c : cases) {
        Health h(50);
        h.so->takeDamageOverTime(c[0], c[1], c[2], 0);
        h.seconds(10);
        EXPECT_EQ(h.so->getCurrent(), 50);
        EXPECT_EQ(h.so->holdDamage, 0);
    }
    Health closed(50);
    closed.so->canBeHealed = false;
    closed.so->healOverTime(10, 5, 1, 0);
    // The gate is checked when the call is made, so a refused heal leaves nothing to apply if the
    // gate opens later.
    EXPECT_EQ(closed.so->holdHeal, 0) << "a closed gate adds nothing pending";
}

TEST(Durability, TheTickCountIsComputedIn64Bits) {
    EXPECT_EQ(DurabilitySo::tickCount(5, 2), 3);
    EXPECT_EQ(DurabilitySo::tickCount(5, 0.5f), 10);
    EXPECT_EQ(DurabilitySo::tickCount(1e10f, 0.5f), 20'000'000'000LL); // beyond 32 bits
    // The quotient of about 3e76 fits no 64-bit integer, and converting such a value is undefined
    // in C++, so the count stops at the largest one. An interval of 0 gives no ticks instead of a
    // division by zero.
    EXPECT_EQ(DurabilitySo::tickCount(3e38f, 1e-38f), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(DurabilitySo::tickCount(5, 0), 0);
}

} // namespace
} // namespace sw

namespace sw {
namespace {

TEST(ProtectionPoints, NeverNegativeAndFrozenWhileInactive) {
    struct Case {
        bool active;
        float start, add, remove;
        float stored, read;
    };
    // Both a negative add and a large remove stop at 0: 5 - 9 and 5 - 7 each store 0. While
    // inactive, adding 3 and removing 2 leave the stored 5 alone, and the getter reads 0.
    const Case cases[] = {
        {true, 5, 3, 0, 8, 8},
        {true, 5, -9, 0, 0, 0},
        {true, 5, 0, 7, 0, 0},
        {false, 5, 3, 2, 5, 0},
    };
    for (const Case& c : cases) {
        Protection p;
        // The start is set before the active flag, so the inactive row begins with 5 points
        // stored.
        p.setPoint(c.start);
        p.setActive(c.active);
        p.addProtection(c.add);
        p.removeProtection(c.remove);
        EXPECT_EQ(p.point, c.stored);
        EXPECT_EQ(p.getPoint(), c.read);
    }
    Protection p;
    p.setPoint(-4);
    EXPECT_EQ(p.point, 0);
}

} // namespace
} // namespace sw
