// Shows a light only in night scenes: when enabled, `light` is active exactly when the name of
// the scene it is in starts with "N".
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace sw {

template <class T>
class TypeBuilder;

class LightDayNightActivator : public Component {
public:
    static void describe(TypeBuilder<LightDayNightActivator>& t);

    Handle<GameObject> light;

    void onEnable() override;
};

} // namespace sw
