// Fades the sea between its day look and its night look: over `changeDuration` seconds it drives
// the weights of two screen-wide post-processing volumes in opposite directions (t and 1 - t) and
// tells every CycleMaterial how far the fade has come. One fade runs at a time; a request during a
// fade keeps the elapsed time, so the new fade starts part-way. The weights are set from the time
// before each frame's own time is added, so a fade ends one frame short of its end weight.
//
// One manager per World, reached through DayNightCycleManager::instance (the latest created).
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace sw {

class Button;
class PostProcessVolume;
class World;
struct FieldProblem;
template <class T>
class TypeBuilder;

class DayNightCycleManager : public Component {
public:
    enum class State : int { Day = 0, Night = 1 };
    struct DayNightTriggerData {
        State state = State::Day; // the look being faded to
        float changeLerp = 0;     // fade progress, 0 up to (not including) 1
    };

    static void describe(TypeBuilder<DayNightCycleManager>& t);
    static DayNightCycleManager* instance(World& world);

    // Designer data, in the component's field order.
    float changeDuration = 2; // seconds of a fade; greater than 0
    Handle<PostProcessVolume> dayPostProcessVolume;
    Handle<PostProcessVolume> nightPostProcessVolume;
    Handle<Button> dayBtn;   // requests a fade to day
    Handle<Button> nightBtn; // requests a fade to night
    bool _switchDay = false;
    bool _switchNight = false;
    bool isSwitching = false; // a fade runs
    float _timer = 0;         // seconds into the current fade
    // Raised on every frame of a fade with (the manager, what the fade has reached).
    Event<DayNightCycleManager*, DayNightTriggerData> onTriggerMaterialCycle;

    void switchDay();
    void switchNight();

    std::optional<FieldProblem> checkFields() const;
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    // One frame of a fade toward `state`; returns false when it ended.
    bool fade(State state);
};

} // namespace sw
