// ControllerPlayer: plays one controller (parameters, states, transitions, cross-fades, events).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/anim/controller.h"

namespace sw {

// One animated (path, property) pair of a controller; ControllerPlayer::evaluate writes one value
// per binding in this order.
struct AnimBinding {
    std::string path;
    AnimProperty property;
};

// A clip event that fired during ControllerPlayer::update.
struct FiredClipEvent {
    const ClipEvent* event;
    int layer;
};

struct AnimStateInfo {
    std::string_view name;    // "" when the layer has no states
    float time = 0;           // seconds since the state started (speed applied)
    float length = 0;         // clip length in seconds
    float normalizedTime = 0; // time / length; grows past 1 (loops count whole numbers)
    bool inTransition = false;
};

// Plays one controller: parameters, the current state of each layer, transitions, cross-fades,
// clip events. The controller (and shared clips) must outlive the player and stay unchanged.
class ControllerPlayer {
public:
    explicit ControllerPlayer(const AnimatorController& controller, ClipResolver shared = {});

    // Parameter access by name; false (and no change) when the name is not a parameter of that kind.
    bool setTrigger(std::string_view name);
    bool resetTrigger(std::string_view name);
    bool setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    bool setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Jumps `layer` to `state` at `normalizedTime`, cancelling any transition; false when the state
    // or layer does not exist.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);
    bool hasState(std::string_view state, int layer = 0) const;
    // The state a layer starts in; "" when the layer has none.
    std::string_view defaultState(int layer = 0) const;

    // Runs transitions, then advances every layer by `delta` seconds; events whose clip time was
    // reached are appended to `fired` in order.
    void update(float delta, std::vector<FiredClipEvent>* fired = nullptr);

    // Whether the last update() left every layer outside a transition in a state without a clip,
    // with no transition started and no parameter changed or state played since. Then another
    // update() would only move the states' clocks, and updateStill() does just that.
    bool isStill() const { return still_ && stillAt_ == changes_; }
    void updateStill(float delta);

    AnimStateInfo currentState(int layer = 0) const;
    // Length in seconds of a clip of the controller; 0 when it does not exist.
    float clipLength(std::string_view clip) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    const std::vector<AnimBinding>& bindings() const { return bindings_; }
    // Writes the animated value of every binding into `values` (one per binding). Bindings that
    // the playing clips do not animate keep the value already there (pass the rest pose).
    void evaluate(std::vector<float>& values) const;

private:
    struct ClipRef {
        const AnimationClip* clip = nullptr;
        std::vector<int> bindingOfCurve;
        std::vector<int> eventOrder; // event indices by time
    };
    struct Playing {
        int state = -1;
        float time = 0;
        bool fresh = true; // events at the start time still fire on the first step
    };
    struct LayerRun {
        Playing current;
        Playing next;
        bool transitioning = false;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        std::vector<int> stateClip;      // per state: index into clips_ or -1
        std::vector<int> transitionFrom; // per transition: state index, kFromAny, or -1 (unknown)
        std::vector<int> transitionTo;   // per transition: state index or -1
    };
    static constexpr int kFromAny = -2;
    struct ParamValue {
        ParameterType type;
        float number = 0;
        bool flag = false;
    };

    ParamValue* param(std::string_view name, ParameterType type);
    void setFlag(ParamValue& p, bool value);
    void setNumber(ParamValue& p, float value);
    const ParamValue* param(std::string_view name, ParameterType type) const;
    bool conditionsHold(const AnimTransition& t) const;
    void consumeTriggers(const AnimTransition& t);
    void startTransition(int layer, const AnimTransition& t, int target);
    void evaluateTransitions(int layer);
    void advance(int layer, Playing& p, float delta, std::vector<FiredClipEvent>* fired);
    void fireEvents(int layer, const ClipRef& clip, float from, float to, bool inclusive,
                    std::vector<FiredClipEvent>* fired) const;
    float stateLength(int layer, int state) const;
    const ClipRef* clipOf(int layer, int state) const;
    int findState(int layer, std::string_view name) const;
    int findClipRef(std::string_view name);
    void sampleInto(const ClipRef& clip, float time, std::vector<float>& values) const;

    std::uint64_t changes_ = 0; // parameter values that changed, states played, transitions started
    std::uint64_t stillAt_ = 0;
    bool still_ = false;
    const AnimatorController* controller_;
    ClipResolver shared_;
    std::vector<std::string> paramNames_;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    std::vector<ClipRef> clips_;
    std::vector<AnimBinding> bindings_;
};

} // namespace sw
