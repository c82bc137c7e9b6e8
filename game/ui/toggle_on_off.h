// Shows an "on" or an "off" picture for a switch, following its value.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"

namespace sw {

template <class T>
class TypeBuilder;

class ToggleOnOff : public Component {
public:
    static void describe(TypeBuilder<ToggleOnOff>& t);

    Handle<Toggle> toggle;
    Handle<GameObject> on;
    Handle<GameObject> off;

    // true shows `on` and hides `off`; false the reverse.
    void setShown(bool isOn);
    void onEnable() override;
};

} // namespace sw
