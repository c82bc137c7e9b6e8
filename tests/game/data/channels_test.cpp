/*
 * Raises event channels and changes shared float variables, then checks what the listeners and
 * readers saw. The channels are plain stack objects: a test registers listeners on onEventRaised,
 * raises, and reads what they recorded, so a raise has to be finished when it returns. The popup
 * tests need a World just for its log, where the line about an unset channel goes.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/data/event_channels.h"
#include "game/data/float_variable.h"
#include "game/data/popup_extension.h"

namespace sw {
namespace {

struct PopupListener {
    std::vector<const Messenge*> seen;
    std::vector<Messenge> copies;
    void call(const Messenge& m) {
        // The address serves to compare identity between listeners after the raise; it is not read
        // through again, which is what the copy below is for.
        seen.push_back(&m);
        copies.push_back(m);
    }
};

TEST(PopupChannel, ShowPopupRaisesOneMessageSharedByEveryListener) {
    World world;
    PopupEvent channel;
    PopupListener first, second;
    channel.onEventRaised.addListener(&first, &PopupListener::call);
    channel.onEventRaised.addListener(&second, &PopupListener::call);

    PopupExtension::showPopup(&channel, world.log(), "A", "B", false);

    ASSERT_EQ(first.copies.size(), 1u);
    EXPECT_EQ(first.copies[0].description, "A");
    EXPECT_EQ(first.copies[0].title, "B");
    EXPECT_FALSE(first.copies[0].onlyLog);
    ASSERT_EQ(second.seen.size(), 1u);
    EXPECT_EQ(first.seen[0], second.seen[0]) << "the record is passed by reference, not copied";
    EXPECT_TRUE(world.log().lines().empty());
}

TEST(PopupChannel, AnUnsetChannelOnlyWritesOneLine) {
    World world;
    PopupExtension::showPopup(nullptr, world.log(), "A", "B", false);
    ASSERT_EQ(world.log().lines().size(), 1u);
    EXPECT_EQ(world.log().lines()[0].text, "Popup event object is not set in broadcaster:");
}

TEST(Channels, ResubscribingListensOnceAndRemovingAnAbsentListenerDoesNothing) {
    struct Counter {
        int calls = 0;
        int last = 0;
        void onValue(std::int32_t v) { ++calls, last = v; }
    } counter, other;
    IntEvent channel;
    channel.raiseEvent(1); // no listeners: silent
    channel.onEventRaised.removeListener(&other, &Counter::onValue);
    channel.onEventRaised.addListener(&counter, &Counter::onValue);
    channel.onEventRaised.removeListener(&counter, &Counter::onValue); // disabled
    channel.onEventRaised.addListener(&counter, &Counter::onValue);    // enabled again
    // One call is expected from this, because the raise of 1 came before any add, and the add,
    // remove, add run above leaves one subscription.
    channel.raiseEvent(7);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.last, 7);

    VoidEvent ping;
    int pings = 0;
    // A lambda has no object and method pair to be found by, so an address with a number serves as
    // its key.
    ping.onEventRaised.addListener(ListenerKey::tagged(&pings, 0), [&] { ++pings; });
    ping.raiseEvent();
    EXPECT_EQ(pings, 1);
}

TEST(SharedNumbers, FloatVariableOperations) {
    FloatVariable a, b;
    a.value = 4;
    a.applyChange(-1.5f);
    EXPECT_EQ(a.value, 2.5f);
    b.value = 10;
    a.setValue(b);
    b.setValue(3);
    EXPECT_EQ(a.value, 10) << "a copy, no link";
    // b is 3 by now while a kept the 10 it copied, so the sum is 13.
    a.applyChange(b);
    EXPECT_EQ(a.value, 13);
}

TEST(SharedNumbers, FloatReferenceReadsTheConstantOrFollowsTheVariable) {
    FloatVariable shared;
    shared.value = 9;
    FloatReference ref;
    ref.useConstant = true;
    ref.constantValue = 2.5f;
    ref.variable = &shared;
    EXPECT_EQ(ref.value(), 2.5f);
    ref.useConstant = false;
    shared.setValue(4);
    EXPECT_EQ(static_cast<float>(ref), 4);
    shared.applyChange(1);
    // The conversion to float reads the variable at the moment of use: 4 set, 1 added, times 2
    // gives 10.
    EXPECT_EQ(ref * 2, 10);
}

} // namespace
} // namespace sw
