#include "game/data/event_channels.h"

#include "engine/data/registry.h"

namespace sw {

namespace {

template <class Channel>
void channelFields(TypeBuilder<Channel>& t) {
    t.field("onEventRaised", &Channel::onEventRaised).operation("RaiseEvent", &Channel::raiseEvent);
}

// A record cannot be written as a constant in the data, so designers only listen here.
template <class Channel>
void recordChannelFields(TypeBuilder<Channel>& t) {
    t.field("onEventRaised", &Channel::onEventRaised);
}

} // namespace

void VoidEvent::describe(TypeBuilder<VoidEvent>& t) {
    channelFields(t);
}
void IntEvent::describe(TypeBuilder<IntEvent>& t) {
    channelFields(t);
}
void FloatEvent::describe(TypeBuilder<FloatEvent>& t) {
    channelFields(t);
}
void StringEvent::describe(TypeBuilder<StringEvent>& t) {
    channelFields(t);
}
void CustomClassEvent::describe(TypeBuilder<CustomClassEvent>& t) {
    recordChannelFields(t);
}
void PopupEvent::describe(TypeBuilder<PopupEvent>& t) {
    recordChannelFields(t);
}

} // namespace sw
