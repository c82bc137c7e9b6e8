// Controllers as data: states, parameters, transitions and layers, and their checks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip.h"
#include "engine/data/describe.h"

namespace sw {

enum class ParameterType { Trigger, Bool, Float, Int };
std::string parseParameterType(std::string_view name, ParameterType& out);

struct AnimParameter {
    static void describe(TypeBuilder<AnimParameter>& t);
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool defaultBool = false;
    float defaultNumber = 0; // float and int parameters
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
std::string parseConditionMode(std::string_view name, ConditionMode& out);

// If: the trigger is set or the bool is true. IfNot: the bool is false. Greater / Less / Equals /
// NotEqual compare a float or int parameter with `threshold`.
struct AnimCondition {
    static void describe(TypeBuilder<AnimCondition>& t);
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// The `from` of a transition that may leave any state.
inline constexpr std::string_view kAnyState = "AnyState";

struct AnimTransition {
    static void describe(TypeBuilder<AnimTransition>& t);
    std::string from; // a state name or kAnyState
    std::string to;
    std::vector<AnimCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of `from` at or after which the transition may run
    float duration = 0;               // seconds of cross-fade
    float offset = 0;                 // normalised start time in `to`
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimState {
    static void describe(TypeBuilder<AnimState>& t);
    std::string name;
    std::string clip; // name of a clip of the controller; "" plays nothing (an empty state)
    float speed = 1;
};

// One state machine. Later layers override the properties they animate.
struct AnimLayer {
    static void describe(TypeBuilder<AnimLayer>& t);
    std::string name = "Base";
    std::string defaultState; // "" means the first state
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
};

struct AnimatorController {
    static void describe(TypeBuilder<AnimatorController>& t);
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;
    std::vector<AnimationClip> clips;

    const AnimationClip* findClip(std::string_view name) const;
};

// Finds clips that live outside a controller (shared clip assets); nullptr when unknown.
using ClipResolver = std::function<const AnimationClip*(std::string_view name)>;

// Every problem of a controller (unknown clips, states, parameters; wrong parameter kinds;
// duplicate names), one text each, naming the layer, state or transition. Empty when sound.
// A state's clip is looked up in the controller first, then through `shared`.
std::vector<std::string> validateController(const AnimatorController& controller,
                                            const ClipResolver& shared = {});

// Controllers read from data are checked on load (validateController); a bad one is a load error
// naming the file, object and field.
template <>
struct Codec<AnimatorController, void> {
    static bool read(const DataValue& v, AnimatorController& out, ReadContext& ctx);
    static DataValue write(const AnimatorController& c, WriteContext& ctx);
};

} // namespace sw
