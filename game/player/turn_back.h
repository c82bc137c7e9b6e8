// Warns of an obstacle straight ahead of the tracked boat: a few times a second a ray is cast
// along the boat's heading against the danger layers, and a hit shows the warning image for a
// moment (so it blinks while the obstacle stays ahead). Waits count game time.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_set.h"
#include "engine/ui/graphic.h"

namespace sw {

class TargetSo;
template <class T>
class TypeBuilder;

class TurnBack : public Component {
public:
    static void describe(TypeBuilder<TurnBack>& t);

    // Result of the last check.
    bool detected = false;
    LayerSet objectLayerMask;
    float interval = 0.2f;
    float radius = 40;
    TargetSo* target = nullptr;
    // Filled with the first image on this object or below when left empty.
    Handle<Image> dangerImage;
    // Seconds the warning stays up after a hit; also the wait while nothing is tracked.
    float turnImageBackAfter = 0.5f;

    void onLoaded() override;
    // Checks start on the first frame and restart whenever the component is enabled again (after a
    // death and revive hid the HUD); the warning is hidden when it is disabled, so it never sticks.
    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    // One ray along the tracked heading; updates `detected`.
    bool checkAhead();

private:
    Routine checkLoop();
    void showWarning(bool shown);
    void restart();
    RoutineHandle loop_;
    bool started_ = false;
};

} // namespace sw
