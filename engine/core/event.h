// Ordered multicast events with zero to three arguments.
//
// Designer-wired listeners (from the data files: a target object and an operation by name) run
// first, then run-time listeners in the order they were added. A listener added or removed during a
// raise counts from the next raise: a raise holds the lists it started with, and a change made
// meanwhile goes to a fresh copy (so a raise that changes nothing copies nothing).
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sw {

// Identifies a listener for removal: the receiver and the operation.
struct ListenerKey {
    const void* receiver = nullptr;
    unsigned char operation[2 * sizeof(void*)] = {};
    std::size_t operationSize = 0;

    bool operator==(const ListenerKey& o) const {
        return receiver == o.receiver && operationSize == o.operationSize &&
               std::memcmp(operation, o.operation, operationSize) == 0;
    }
    template <class C, class M>
    static ListenerKey of(const C* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(ListenerKey::operation), "member pointer too large");
        ListenerKey k;
        k.receiver = receiver;
        std::memcpy(k.operation, &method, sizeof(M));
        k.operationSize = sizeof(M);
        return k;
    }
    // A key for a free-standing callback: the receiver plus a tag of the caller's choosing.
    static ListenerKey tagged(const void* receiver, std::size_t tag) {
        ListenerKey k;
        k.receiver = receiver;
        std::memcpy(k.operation, &tag, sizeof(tag));
        k.operationSize = sizeof(tag);
        return k;
    }
};

// How a designer-wired listener was written in the data, kept for snapshots.
struct WiredListener {
    std::string target;    // object path or asset name as written
    std::string component; // component type on the target ("" for the object or an asset)
    std::string operation;
    std::string argument; // the constant argument as JSON text, "" for none
};

template <class... Args>
class Event {
public:
    static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");
    using Fn = std::function<void(Args...)>;

    // Run-time listener on a member function; removed with the same receiver and method.
    template <class C>
    void addListener(C* receiver, void (C::*method)(Args...)) {
        edit().runtime.push_back({ListenerKey::of(receiver, method),
                                  [receiver, method](Args... a) { (receiver->*method)(a...); }});
    }
    template <class C>
    void removeListener(C* receiver, void (C::*method)(Args...)) {
        removeListener(ListenerKey::of(receiver, method));
    }
    void addListener(ListenerKey key, Fn fn) { edit().runtime.push_back({key, std::move(fn)}); }
    // Removes the first listener with this key; nothing happens when there is none.
    void removeListener(const ListenerKey& key) {
        if (!hasListener(key)) return;
        auto& runtime = edit().runtime;
        runtime.erase(
            std::find_if(runtime.begin(), runtime.end(), [&](const Entry& e) { return e.key == key; }));
    }
    void removeAllListeners() {
        if (lists_ && !lists_->runtime.empty()) edit().runtime.clear();
    }
    bool hasListener(const ListenerKey& key) const {
        return lists_ && std::any_of(lists_->runtime.begin(), lists_->runtime.end(),
                                     [&](const Entry& e) { return e.key == key; });
    }

    // Designer-wired listeners are set by the data loader.
    void addWiredListener(WiredListener description, Fn fn) {
        edit().wired.push_back({std::move(description), std::move(fn)});
    }
    void clearWiredListeners() {
        if (lists_ && !lists_->wired.empty()) edit().wired.clear();
    }
    const std::vector<WiredListener> wiredListeners() const {
        std::vector<WiredListener> out;
        if (lists_)
            for (const auto& w : lists_->wired)
                out.push_back(w.description);
        return out;
    }

    std::size_t listenerCount() const { return lists_ ? lists_->wired.size() + lists_->runtime.size() : 0; }

    // Expires when this event is destroyed, so a subscriber that outlives it (a component that
    // listened through Component::listen) never touches it afterwards. A copy gets its own.
    std::weak_ptr<void> lifetime() {
        if (!life_.token) life_.token = std::make_shared<char>();
        return life_.token;
    }

    void raise(Args... args) const {
        if (!lists_) return;
        // Held, not copied: a listener that changes this event meanwhile changes a copy (edit()).
        const std::shared_ptr<const Lists> lists = lists_;
        for (const auto& w : lists->wired)
            w.fn(args...);
        for (const auto& r : lists->runtime)
            r.fn(args...);
    }
    void operator()(Args... args) const { raise(args...); }

private:
    struct Entry {
        ListenerKey key;
        Fn fn;
    };
    struct Wired {
        WiredListener description;
        Fn fn;
    };
    struct Life {
        std::shared_ptr<char> token;
        Life() = default;
        Life(const Life&) {}
        Life& operator=(const Life&) { return *this; }
    };
    struct Lists {
        std::vector<Wired> wired;
        std::vector<Entry> runtime;
    };
    // The lists to change: this event's own, or a fresh copy while a raise (or a copy of this
    // event) still holds the current ones.
    Lists& edit() {
        if (!lists_)
            lists_ = std::make_shared<Lists>();
        else if (lists_.use_count() > 1)
            lists_ = std::make_shared<Lists>(*lists_);
        return *lists_;
    }
    std::shared_ptr<Lists> lists_; // null until the first listener
    Life life_;
};

} // namespace sw
