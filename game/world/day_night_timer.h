// Alternates day and night: every `changeInterval` seconds outside a fade it asks the manager for
// the other look, starting with night.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace sw {

class DayNightCycleManager;
template <class T>
class TypeBuilder;

class DayNightTimer : public Component {
public:
    static void describe(TypeBuilder<DayNightTimer>& t);

    float changeInterval = 30;
    Handle<DayNightCycleManager> dayNightCycleManager; // filled from the same object when empty
    float _timer = 0;
    bool _isDayActive = true;

    void onLoaded() override;
    void onFrame() override;
};

} // namespace sw
