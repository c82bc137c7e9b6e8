// The listeners that one owner (a component or a data asset) added through its listen(): the
// engine drops them all when the owner goes (a component when it is disabled or destroyed, a data
// asset when the World shuts down), so no owner unsubscribes by hand. An event that goes first
// leaves nothing dangling: each subscription watches the event's lifetime.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/event.h"

namespace sw {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { dropAll(); }

    // Adds fn to event under key and remembers it.
    template <class... Args>
    void add(Event<Args...>& event, const ListenerKey& key, typename Event<Args...>::Fn fn) {
        event.addListener(key, std::move(fn));
        entries_.push_back(
            {event.lifetime(), &event,
             [](void* e, const ListenerKey& k) { static_cast<Event<Args...>*>(e)->removeListener(k); }, key});
    }
    // Removes the one listener added under key to event.
    template <class... Args>
    void remove(Event<Args...>& event, const ListenerKey& key) {
        event.removeListener(key);
        std::erase_if(entries_, [&](const Entry& s) { return s.event == &event && s.key == key; });
    }
    void dropAll() {
        // Moved out first: a removal never re-enters, but the list must not change under the loop.
        const auto entries = std::move(entries_);
        entries_.clear();
        for (const Entry& s : entries)
            if (!s.eventAlive.expired()) s.remove(s.event, s.key);
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<void> eventAlive;
        void* event = nullptr;
        void (*remove)(void* event, const ListenerKey& key) = nullptr;
        ListenerKey key;
    };
    std::vector<Entry> entries_;
};

} // namespace sw
