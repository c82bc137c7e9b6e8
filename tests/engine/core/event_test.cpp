/*
 * Checks who hears an Event, in what order, and when a subscription ends. Plain receivers are
 * added and removed by hand, while components and data assets subscribe through listen in onEnable
 * and are dropped by the engine when disabled, destroyed or shut down. The tests vary which side
 * goes first, the listener or the event, and read both the values heard and the listener counts.
 * Destroying an object takes effect at the next world step, so several checks sit between the two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/world.h"

using namespace sw;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
} // namespace

namespace {
// Both listeners write into one shared vector, so the order of calls across receivers can be
// compared.
struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void hear(int v) { out->push_back(name + std::to_string(v)); }
    // A second operation on the same receiver, to show that removal matches the receiver and the
    // operation together.
    void other(int v) { out->push_back(name + "other" + std::to_string(v)); }
};
} // namespace

TEST(Events, WiredFirstThenRuntimeInOrderAndRaiseCopiesTheList) {
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    Event<int> e;
    e.addListener(&a, &Listener::hear);
    // Added after a but called before it: wired listeners run ahead of runtime ones whatever the
    // order of adding.
    e.addWiredListener({"Target", "", "Op", ""}, [&](int v) { out.push_back("wired" + std::to_string(v)); });
    e.addListener(&b, &Listener::hear);
    e.addListener(&a, &Listener::other);
    e.raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"wired1", "a1", "b1", "aother1"}));
    out.clear();
    e.removeListener(&a, &Listener::other); // same receiver, same operation
    e.removeListener(&b, &Listener::other); // not subscribed: nothing happens
    e.raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"wired2", "a2", "b2"}));
    out.clear();
    Event<> zero;
    // A lambda has no receiver and method to be identified by, so a tagged key stands in; the
    // numbers 1 and 2 keep these two apart.
    zero.addListener(ListenerKey::tagged(&zero, 1), [&] {
        out.push_back("first");
        zero.addListener(ListenerKey::tagged(&zero, 2), [&] { out.push_back("late"); });
    });
    zero.raise();
    EXPECT_EQ(out, std::vector<std::string>{"first"}) << "added during a raise: counts from the next one";
    Event<int, float, std::string> three;
    three.addListener(ListenerKey::tagged(&three, 0), [&](int, float, std::string s) { out.push_back(s); });
    three.raise(1, 2.0f, "three");
    EXPECT_EQ(out.back(), "three");
}

namespace {
// Listens in onEnable, as components should, and counts what it hears.
struct Ear : Component {
    // Set only after addComponent, so the tests then switch the component off and on to make
    // onEnable run with a source.
    Event<int>* source = nullptr;
    std::vector<int> heard;
    std::function<void()> onHear; // optional side effect while hearing
    void onEnable() override {
        if (source) listen(*source, &Ear::hear);
    }
    void hear(int v) {
        heard.push_back(v);
        // Runs after the value is stored, so a side effect that destroys something cannot lose the
        // value being heard.
        if (onHear) onHear();
    }
};
} // namespace

TEST(ComponentListeners, DestroyedNeverHearsDisabledNotUntilEnabledAgain) {
    Event<int> source;
    World world;
    GameObject& go = world.createObject("A");
    auto& ear = go.addComponent<Ear>();
    ear.source = &source;
    ear.setEnabled(false);
    ear.setEnabled(true); // subscribes in onEnable
    source.raise(1);
    ear.setEnabled(false);
    source.raise(2);
    EXPECT_EQ(source.listenerCount(), 0u) << "dropped on disable";
    ear.setEnabled(true);
    source.raise(3);
    EXPECT_EQ(ear.heard, (std::vector<int>{1, 3})) << "heard once per raise after re-enabling";
    go.setActive(false);
    source.raise(4);
    go.setActive(true);
    source.raise(5);
    EXPECT_EQ(ear.heard, (std::vector<int>{1, 3, 5})) << "object deactivation counts as disabling";

    Handle<Ear> handle(ear);
    world.destroy(go);
    source.raise(6); // destruction is deferred, but a destroyed listener never hears
    // The step carries out the deferred destruction. From here ear must not be read; the handle is
    // what can still be asked.
    world.step(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(source.listenerCount(), 0u);
    source.raise(7);
}

TEST(ComponentListeners, DestroyedDuringARaiseIsSkippedInThatRaise) {
    Event<int> source;
    World world;
    auto& first = world.createObject("First").addComponent<Ear>();
    GameObject& secondObject = world.createObject("Second");
    auto& second = secondObject.addComponent<Ear>();
    // Subscribing in this order means first is called before second, so its side effect comes in
    // time to matter.
    for (Ear* e : {&first, &second}) {
        e->source = &source;
        e->setEnabled(false);
        e->setEnabled(true);
    }
    // The raise walks a copy of the list that still holds second, so it has to be skipped for
    // being destroyed, not for being absent. Its heard list can still be read because no step has
    // run.
    first.onHear = [&] { world.destroy(secondObject); };
    source.raise(1);
    EXPECT_EQ(first.heard, std::vector<int>{1});
    EXPECT_TRUE(second.heard.empty());
}

TEST(ComponentListeners, AnEventThatGoesFirstLeavesNothingDangling) {
    World world;
    GameObject& go = world.createObject("A");
    auto& ear = go.addComponent<Ear>();
    int lambdaCalls = 0;
    {
        Event<int> shortLived;
        ear.source = &shortLived;
        ear.setEnabled(false);
        ear.setEnabled(true);
        // Subscribing outside onEnable is tied to the component just the same, which gives a count
        // of two with the one from onEnable.
        ear.listen(shortLived, [&](int) { ++lambdaCalls; });
        shortLived.raise(1);
        EXPECT_EQ(ear.listenerCount(), 2u);
    }
    // Cleared so that a later onEnable could not subscribe to the event that is gone.
    ear.source = nullptr;
    ear.setEnabled(false); // drops both subscriptions of the gone event without touching it
    EXPECT_EQ(ear.listenerCount(), 0u);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(ear.heard, std::vector<int>{1});
    world.destroy(go);
    world.step(kFrame); // the sanitizer build catches a touch of the gone event
}

namespace {
struct Tally : DataAsset {
    Event<int>* source = nullptr;
    std::vector<int> heard;
    void onEnable() override {
        if (source) listen(*source, &Tally::hear);
    }
    void hear(int v) { heard.push_back(v); }
};
} // namespace

TEST(AssetListeners, HeardWhileTheWorldRunsAndDroppedWhenItShutsDown) {
    Event<int> source; // outlives the world, as a service's event does
    {
        World world;
        auto made = std::make_unique<Tally>();
        // Unlike with Ear, the source is set before the asset is handed over, so addAsset alone is
        // enough to get it subscribed.
        made->source = &source;
        auto& tally = static_cast<Tally&>(world.addAsset("Tally", std::move(made)));
        source.raise(1);
        EXPECT_EQ(tally.heard, std::vector<int>{1});
        EXPECT_EQ(source.listenerCount(), 1u);
    }
    EXPECT_EQ(source.listenerCount(), 0u) << "the engine dropped it, nothing unsubscribed by hand";
    source.raise(2); // the sanitizer build catches a call into the freed asset
}
