// Shows or hides a switch's knob; designers wire Toggle to a switch's value-changed event.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace sw {

template <class T>
class TypeBuilder;

class ToggleButtonUI : public Component {
public:
    static void describe(TypeBuilder<ToggleButtonUI>& t);

    Handle<GameObject> knob;

    void toggle(bool value);
};

} // namespace sw
