// Controller data: names of its enums and the checks run once when a controller is loaded.
#include <algorithm>
#include <set>

#include "engine/anim/anim_assets.h"
#include "engine/anim/controller.h"
#include "engine/anim/name_table.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"

namespace sw {
namespace {

// A new parameter type needs a row here, since both parsing and namesOf work from this table.
constexpr std::pair<ParameterType, std::string_view> kParameterTypeNames[] = {
    {ParameterType::Trigger, "trigger"},
    {ParameterType::Bool, "bool"},
    {ParameterType::Float, "float"},
    {ParameterType::Int, "int"},
};

constexpr std::pair<ConditionMode, std::string_view> kConditionModeNames[] = {
    {ConditionMode::If, "if"},     {ConditionMode::IfNot, "ifNot"},   {ConditionMode::Greater, "greater"},
    {ConditionMode::Less, "less"}, {ConditionMode::Equals, "equals"}, {ConditionMode::NotEqual, "notEqual"},
};

std::string quoted(std::string_view s) {
    std::string text;
    text.reserve(s.size() + 2);
    text.push_back('\'');
    text.append(s);
    text.push_back('\'');
    return text;
}

// Checks one condition against the parameter it names and appends at most one error. `where` is
// the prefix that places the problem, such as the layer and transition.
void checkCondition(const AnimatorController& c, const AnimCondition& cond, const std::string& where,
                    std::vector<std::string>& errors) {
    auto p = std::find_if(c.parameters.begin(), c.parameters.end(),
                          [&](const AnimParameter& x) { return x.name == cond.parameter; });
    // Without a parameter there is no type to check the mode against, so the remaining tests are
    // skipped.
    if (p == c.parameters.end()) {
        errors.push_back(where + ": unknown parameter " + quoted(cond.parameter));
        return;
    }
    const bool numeric = p->type == ParameterType::Float || p->type == ParameterType::Int;
    const bool comparison = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
    // Both flags must agree: numbers go with comparisons, triggers and bools with if or ifNot. A
    // float tested with `if` gives true and false, an error; a bool tested with `if` gives false
    // and false, which passes.
    if (numeric != comparison)
        errors.push_back(where + ": parameter " + quoted(cond.parameter) +
                         (numeric ? " is a number; compare it with greater, less, equals or notEqual"
                                  : " is a trigger or bool; test it with if or ifNot"));
    else if (p->type == ParameterType::Trigger && cond.mode == ConditionMode::IfNot)
        errors.push_back(where + ": trigger " + quoted(cond.parameter) + " can only be tested with if");
}

} // namespace

// Must match the table used by parseParameterType, so that a type has the same names whichever way
// it is looked up.
template <>
anim_detail::NameTable<ParameterType> anim_detail::namesOf<ParameterType>() {
    return kParameterTypeNames;
}

template <>
anim_detail::NameTable<ConditionMode> anim_detail::namesOf<ConditionMode>() {
    return kConditionModeNames;
}

std::string parseParameterType(std::string_view name, ParameterType& out) {
    return anim_detail::parseName<ParameterType>(kParameterTypeNames, "parameter type", name, out);
}

std::string parseConditionMode(std::string_view name, ConditionMode& out) {
    return anim_detail::parseName<ConditionMode>(kConditionModeNames, "condition mode", name, out);
}

// Linear search in which the first clip of that name wins. The result points into `clips`, so
// adding or removing clips can leave it dangling; ControllerPlayer holds on to such pointers.
const AnimationClip* AnimatorController::findClip(std::string_view name) const {
    for (const AnimationClip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

// Collects problems instead of stopping at the first, so one pass can report several independent
// mistakes. The sets hold views into the controller's own strings, which is sound because `c` is
// const here and outlives them.
std::vector<std::string> validateController(const AnimatorController& c, const ClipResolver& shared) {
    std::vector<std::string> errors;
    std::set<std::string_view> names;
    for (const AnimParameter& p : c.parameters)
        if (!names.insert(p.name).second)
            errors.push_back("parameter " + quoted(p.name) + " is defined twice");
    // Parameters and clips are separate name spaces: a clip may share its name with a parameter,
    // so the set starts again empty.
    names.clear();
    for (const AnimationClip& clip : c.clips)
        if (!names.insert(clip.name).second)
            errors.push_back("clip " + quoted(clip.name) + " is defined twice");

    for (const AnimLayer& layer : c.layers) {
        const std::string where = "layer " + quoted(layer.name);
        // Declared inside the loop because state names need to be unique only within their layer.
        // It has to be filled completely before the default state and transitions are checked, as
        // those may name a state that comes anywhere in the list.
        std::set<std::string_view> states;
        for (const AnimState& s : layer.states) {
            if (!states.insert(s.name).second)
                errors.push_back(where + ": state " + quoted(s.name) + " is defined twice");
            // An empty clip name is a valid empty state. `shared` is tested before the call
            // because calling an empty std::function throws.
            if (!s.clip.empty() && !c.findClip(s.clip) && !(shared && shared(s.clip)))
                errors.push_back(where + ", state " + quoted(s.name) + ": unknown clip " + quoted(s.clip));
        }
        // An empty default passes even in a layer with no states; the player handles both cases
        // itself.
        if (!layer.defaultState.empty() && !states.contains(layer.defaultState))
            errors.push_back(where + ": unknown default state " + quoted(layer.defaultState));
        for (const AnimTransition& t : layer.transitions) {
            const std::string tw = where + ", transition " + quoted(t.from) + " -> " + quoted(t.to);
            // Only `from` may be the any-state marker. Used as `to`, it is reported as unknown
            // unless the layer has a state by that name.
            if (t.from != kAnyState && !states.contains(t.from))
                errors.push_back(tw + ": unknown state " + quoted(t.from));
            if (!states.contains(t.to)) errors.push_back(tw + ": unknown state " + quoted(t.to));
            if (t.conditions.empty() && !t.hasExitTime)
                errors.push_back(tw + ": needs a condition or an exit time, otherwise it is ignored");
            // Conditions are checked even when the transition's states are unknown, since they
            // depend only on the controller's parameters.
            for (const AnimCondition& cond : t.conditions)
                checkCondition(c, cond, tw, errors);
        }
    }
    return errors;
}

// ---------------------------------------------------------------------------------------------
// Fields for the data files

void AnimatorController::describe(TypeBuilder<AnimatorController>& t) {
    t.field("parameters", &AnimatorController::parameters)
        .field("layers", &AnimatorController::layers)
        .field("clips", &AnimatorController::clips);
}

// Reading has two stages: fill the fields, then check the result as a whole. On failure `out` may
// already hold data, so a caller must go by the return value.
bool Codec<AnimatorController, void>::read(const DataValue& v, AnimatorController& out, ReadContext& ctx) {
    if (!v.isObject()) return wrongType(ctx, v, "an object");
    // Stops before validation, because a controller with missing fields would produce misleading
    // follow-up errors.
    if (!ctx.registry.readFields(ctx.registry.structure<AnimatorController>(), &out, v, ctx)) return false;
    World* world = &ctx.world;
    // Lets a state use a clip stored as an asset of its own. The returned pointer refers into that
    // asset, and here it is used only to see whether the clip exists.
    const std::vector<std::string> errors = validateController(out, [world](std::string_view name) {
        const AnimationClipAsset* clip = world->asset<AnimationClipAsset>(name);
        return clip ? &clip->clip : nullptr;
    });
    // Every problem found is reported before the read is refused.
    for (const std::string& e : errors)
        ctx.fail(e);
    return errors.empty();
}

// Writes the fields without running the checks, so a controller that read() would refuse can still
// be written.
DataValue Codec<AnimatorController, void>::write(const AnimatorController& c, WriteContext& ctx) {
    return ctx.registry.writeFields(ctx.registry.structure<AnimatorController>(), &c, ctx);
}

void AnimTransition::describe(TypeBuilder<AnimTransition>& t) {
    // The strings are the keys used in the data, separate from the member names: renaming a member
    // is harmless, while changing a string changes the format.
    t.field("from", &AnimTransition::from)
        .field("to", &AnimTransition::to)
        .field("conditions", &AnimTransition::conditions)
        .field("hasExitTime", &AnimTransition::hasExitTime)
        .field("exitTime", &AnimTransition::exitTime)
        .field("duration", &AnimTransition::duration)
        .field("offset", &AnimTransition::offset)
        .field("canTransitionToSelf", &AnimTransition::canTransitionToSelf);
}

void AnimParameter::describe(TypeBuilder<AnimParameter>& t) {
    t.field("name", &AnimParameter::name)
        .field("type", &AnimParameter::type)
        .field("defaultBool", &AnimParameter::defaultBool)
        .field("defaultNumber", &AnimParameter::defaultNumber);
}

void AnimCondition::describe(TypeBuilder<AnimCondition>& t) {
    t.field("parameter", &AnimCondition::parameter)
        .field("mode", &AnimCondition::mode)
        .field("threshold", &AnimCondition::threshold);
}

void AnimState::describe(TypeBuilder<AnimState>& t) {
    t.field("name", &AnimState::name).field("clip", &AnimState::clip).field("speed", &AnimState::speed);
}

void AnimLayer::describe(TypeBuilder<AnimLayer>& t) {
    // States and transitions are nested lists whose elements are described by their own types, so
    // a field added to AnimState needs no change here.
    t.field("name", &AnimLayer::name)
        .field("defaultState", &AnimLayer::defaultState)
        .field("states", &AnimLayer::states)
        .field("transitions", &AnimLayer::transitions);
}

} // namespace sw
