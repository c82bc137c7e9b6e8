// A process-wide designer data object (a wallet, a catalogue, a pool, an event channel). Created
// once, the first time anything names it, and shared by every scene.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/subscriptions.h"

namespace sw {

class DataAsset : public Object {
public:
    const std::string& name() const { return name_; }
    // Runs once, right after the asset is created and its fields are read.
    virtual void onEnable() {}
    // Runs when the World shuts down.
    virtual void onDisable() {}

    // Subscribes method of this asset to event (a World event, another asset's). The engine drops
    // the listener when the World shuts down (after onDisable) or the asset is freed, as it does a
    // component's: call it in onEnable and never remove it by hand.
    template <class T, class... Args, class... P>
    void listen(Event<Args...>& event, void (T::*method)(P...)) {
        static_assert(std::is_base_of_v<DataAsset, T>, "listen() takes a method of the asset");
        static_assert(std::is_invocable_v<void (T::*)(P...), T*, Args...>,
                      "the method's parameters must accept the event's arguments");
        T* self = static_cast<T*>(this);
        Handle<DataAsset> alive(this);
        subscriptions_.add(event, ListenerKey::of(self, method), [self, alive, method](Args... args) {
            if (alive) (self->*method)(args...);
        });
    }

private:
    friend class World;
    std::string name_;
    Subscriptions subscriptions_;
};

} // namespace sw
