// Event channels: data assets through which components that never reference one another send
// notifications. A sender raises the channel; listeners subscribe to the same asset. Listeners
// wired by the designer run first, then those added by code, in the order they subscribed; a
// record payload is passed by reference to every listener (shared, not copied).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "game/data/data_class.h"
#include "game/data/messenge.h"

namespace sw {

// Numbers travel by value, everything else by const reference.
template <class T>
using ChannelPayload = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class T>
class BaseEvent : public DataAsset {
public:
    using Payload = ChannelPayload<T>;

    // Calls every listener with the value, synchronously; silent without listeners.
    void raiseEvent(Payload value) { onEventRaised.raise(value); }

    Event<Payload> onEventRaised;
};

// A channel without payload.
class VoidEvent : public DataAsset {
public:
    static void describe(TypeBuilder<VoidEvent>& t);
    void raiseEvent() { onEventRaised.raise(); }

    Event<> onEventRaised;
};

class IntEvent : public BaseEvent<std::int32_t> {
public:
    static void describe(TypeBuilder<IntEvent>& t);
};
class FloatEvent : public BaseEvent<float> {
public:
    static void describe(TypeBuilder<FloatEvent>& t);
};
class StringEvent : public BaseEvent<std::string> {
public:
    static void describe(TypeBuilder<StringEvent>& t);
};
class CustomClassEvent : public BaseEvent<DataClass> {
public:
    static void describe(TypeBuilder<CustomClassEvent>& t);
};
// The popup message channel; the save store sends its notices here.
class PopupEvent : public BaseEvent<Messenge> {
public:
    static void describe(TypeBuilder<PopupEvent>& t);
};

} // namespace sw
