/*
 * Runs the state machines of one controller and turns their clocks into one number per animated
 * property. Construction resolves state and clip names to indices, while conditions still look
 * their parameters up by name. An update goes layer by layer: it may start one transition, then
 * moves the clocks and collects the events they pass. Sampling is a separate, const step that
 * reads those clocks, so it belongs after the update whose result it should show. Parameters are
 * shared by the layers, and changes_ counts whatever could make an idle machine move again.
 */
#include <algorithm>
#include <cmath>

#include "engine/anim/controller_player.h"

namespace sw {

ControllerPlayer::ControllerPlayer(const AnimatorController& controller, ClipResolver shared)
    : controller_(&controller), shared_(std::move(shared)) {
    // paramNames_ and params_ run in parallel: an index found in one is used in the other, so they
    // must grow together.
    for (const AnimParameter& p : controller.parameters) {
        paramNames_.push_back(p.name);
        params_.push_back({p.type, p.defaultNumber, p.defaultBool});
    }

    for (int li = 0; li < static_cast<int>(controller.layers.size()); ++li) {
        const AnimLayer& layer = controller.layers[li];
        LayerRun run;
        // Clips are bound here, state by state, so a clip that no state names gets no bindings.
        // Both an empty and an unknown clip name end as -1.
        for (const AnimState& s : layer.states)
            run.stateClip.push_back(s.clip.empty() ? -1 : findClipRef(s.clip));
        layers_.push_back(std::move(run));
        LayerRun& r = layers_.back();
        for (const AnimTransition& t : layer.transitions) {
            // An unknown `from` gives -1. It matches no state, because transitions are not
            // evaluated while the current state is negative, and it stays distinct from kFromAny.
            r.transitionFrom.push_back(t.from == kAnyState ? kFromAny : findState(li, t.from));
            r.transitionTo.push_back(findState(li, t.to));
        }
        const int start = layer.defaultState.empty() ? 0 : findState(li, layer.defaultState);
        // An unknown default state (-1) falls back to the first state; defaultState() applies the
        // same fallback and has to agree with this.
        r.current.state = layer.states.empty() ? -1 : std::max(0, start);
    }
}

// The clip called `name` (of the controller, else shared), bound on first use; -1 when unknown.
int ControllerPlayer::findClipRef(std::string_view name) {
    // States naming the same clip share one ClipRef, which works because the clock lives in
    // Playing and not here.
    for (int i = 0; i < static_cast<int>(clips_.size()); ++i)
        if (clips_[i].clip->name == name) return i;
    const AnimationClip* clip = controller_->findClip(name);
    if (!clip && shared_) clip = shared_(name);
    if (!clip) return -1;

    ClipRef ref;
    ref.clip = clip;
    for (const ClipCurve& curve : clip->curves) {
        // Curves of different clips with the same path and property share one binding. That common
        // slot is what lets a later layer override an earlier one and a cross-fade blend two
        // clips.
        auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const AnimBinding& b) {
            return b.path == curve.path && b.property == curve.property;
        });
        if (it == bindings_.end()) it = bindings_.insert(bindings_.end(), {curve.path, curve.property});
        ref.bindingOfCurve.push_back(static_cast<int>(it - bindings_.begin()));
    }
    for (int i = 0; i < static_cast<int>(clip->events.size()); ++i)
        ref.eventOrder.push_back(i);
    // The clip is const, so indices are sorted instead of the events; the stable sort keeps events
    // with equal times in their listed order.
    std::stable_sort(ref.eventOrder.begin(), ref.eventOrder.end(),
                     [&](int a, int b) { return clip->events[a].time < clip->events[b].time; });
    clips_.push_back(std::move(ref));
    return static_cast<int>(clips_.size()) - 1;
}

// ---- parameters --------------------------------------------------------------------------------

ControllerPlayer::ParamValue* ControllerPlayer::param(std::string_view name, ParameterType type) {
    // Name and kind must both match, so asking for a float under the name of a bool finds nothing.
    for (size_t i = 0; i < paramNames_.size(); ++i)
        if (paramNames_[i] == name && params_[i].type == type) return &params_[i];
    return nullptr;
}

const ControllerPlayer::ParamValue* ControllerPlayer::param(std::string_view name, ParameterType type) const {
    return const_cast<ControllerPlayer*>(this)->param(name, type);
}

bool ControllerPlayer::setTrigger(std::string_view name) {
    ParamValue* p = param(name, ParameterType::Trigger);
    if (p) setFlag(*p, true);
    return p != nullptr;
}

bool ControllerPlayer::resetTrigger(std::string_view name) {
    ParamValue* p = param(name, ParameterType::Trigger);
    if (p) setFlag(*p, false);
    return p != nullptr;
}

bool ControllerPlayer::setBool(std::string_view name, bool value) {
    ParamValue* p = param(name, ParameterType::Bool);
    if (p) setFlag(*p, value);
    return p != nullptr;
}

bool ControllerPlayer::getBool(std::string_view name) const {
    const ParamValue* p = param(name, ParameterType::Bool);
    return p && p->flag;
}

bool ControllerPlayer::setFloat(std::string_view name, float value) {
    ParamValue* p = param(name, ParameterType::Float);
    if (p) setNumber(*p, value);
    return p != nullptr;
}

float ControllerPlayer::getFloat(std::string_view name) const {
    const ParamValue* p = param(name, ParameterType::Float);
    return p ? p->number : 0.0f;
}

bool ControllerPlayer::setInteger(std::string_view name, int value) {
    ParamValue* p = param(name, ParameterType::Int);
    // Ints share the float slot, so conditions compare both kinds with the same code. Whole
    // numbers up to 16777216 in magnitude come back exactly.
    if (p) setNumber(*p, static_cast<float>(value));
    return p != nullptr;
}

int ControllerPlayer::getInteger(std::string_view name) const {
    const ParamValue* p = param(name, ParameterType::Int);
    return p ? static_cast<int>(p->number) : 0;
}

bool ControllerPlayer::hasParameter(std::string_view name) const {
    return std::find(paramNames_.begin(), paramNames_.end(), name) != paramNames_.end();
}

// ---- states and transitions ---------------------------------------------------------------------

int ControllerPlayer::findState(int layer, std::string_view name) const {
    // `layer` is not checked here; callers pass a valid one. With duplicate names the first state
    // wins.
    const auto& states = controller_->layers[layer].states;
    for (int i = 0; i < static_cast<int>(states.size()); ++i)
        if (states[i].name == name) return i;
    return -1;
}

bool ControllerPlayer::hasState(std::string_view state, int layer) const {
    return layer >= 0 && layer < layerCount() && findState(layer, state) >= 0;
}

std::string_view ControllerPlayer::defaultState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const AnimLayer& l = controller_->layers[layer];
    if (l.states.empty()) return {};
    const int s = l.defaultState.empty() ? 0 : findState(layer, l.defaultState);
    return l.states[std::max(0, s)].name;
}

// Null covers three cases alike: no state, a state with an empty clip name, and a clip name that
// was not found.
const ControllerPlayer::ClipRef* ControllerPlayer::clipOf(int layer, int state) const {
    if (state < 0) return nullptr;
    const int c = layers_[layer].stateClip[state];
    return c < 0 ? nullptr : &clips_[c];
}

float ControllerPlayer::stateLength(int layer, int state) const {
    const ClipRef* c = clipOf(layer, state);
    return c ? c->clip->duration() : 0.0f;
}

float ControllerPlayer::clipLength(std::string_view clip) const {
    // Looks past clips_, so clips that no state plays have a length too.
    const AnimationClip* c = controller_->findClip(clip);
    if (!c && shared_) c = shared_(clip);
    return c ? c->duration() : 0.0f;
}

bool ControllerPlayer::play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) return false;
    const int s = findState(layer, state);
    if (s < 0) return false;
    LayerRun& r = layers_[layer];
    r.transitioning = false;
    // The normalised time becomes seconds: 0.5 in a 2 s clip starts at 1 s, while a state without
    // a clip starts at 0. Being fresh, it still fires an event lying exactly at that start time on
    // the next step.
    r.current = {s, normalizedTime * stateLength(layer, s), true};
    ++changes_;
    return true;
}

// An empty list holds, which lets a transition run on exit time alone; a condition on an unknown
// parameter never holds.
bool ControllerPlayer::conditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        auto it = std::find(paramNames_.begin(), paramNames_.end(), c.parameter);
        if (it == paramNames_.end()) return false;
        const ParamValue& p = params_[it - paramNames_.begin()];
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If:
            holds = p.flag;
            break;
        case ConditionMode::IfNot:
            holds = !p.flag;
            break;
        case ConditionMode::Greater:
            holds = p.number > c.threshold;
            break;
        case ConditionMode::Less:
            holds = p.number < c.threshold;
            break;
        case ConditionMode::Equals:
            holds = p.number == c.threshold;
            break;
        case ConditionMode::NotEqual:
            holds = p.number != c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

void ControllerPlayer::consumeTriggers(const AnimTransition& t) {
    // resetTrigger matches triggers only, so bools and numbers named in the conditions keep their
    // values.
    for (const AnimCondition& c : t.conditions)
        resetTrigger(c.parameter);
}

void ControllerPlayer::startTransition(int layer, const AnimTransition& t, int target) {
    ++changes_;
    consumeTriggers(t);
    LayerRun& r = layers_[layer];
    const Playing entered{target, t.offset * stateLength(layer, target), true};
    // Without a fade the new state simply replaces the current one. transitioning is already false
    // here, since evaluateTransitions() does not run during a fade.
    if (t.duration <= 0) {
        r.current = entered;
        return;
    }
    r.next = entered;
    r.transitioning = true;
    r.fadeElapsed = 0;
    r.fadeDuration = t.duration;
}

void ControllerPlayer::evaluateTransitions(int layer) {
    LayerRun& r = layers_[layer];
    // A running fade is not interrupted: a trigger set meanwhile stays set and is tested once the
    // fade is over. Layers run in order on shared parameters, so a trigger consumed by one layer
    // is already clear for the next.
    if (r.transitioning || r.current.state < 0) return;
    const auto& transitions = controller_->layers[layer].transitions;
    // Taken before this update moves the clock. With a 0.5 s clip, exitTime 1 and steps of 0.2 s,
    // the third update reaches 0.6 s and the fourth one starts the transition.
    const AnimStateInfo info = currentState(layer);

    auto ready = [&](size_t i) {
        const AnimTransition& t = transitions[i];
        if (r.transitionTo[i] < 0) return false;
        if (t.conditions.empty() && !t.hasExitTime) return false; // never valid; reported at load
        if (t.hasExitTime && info.normalizedTime < t.exitTime) return false;
        return conditionsHold(t);
    };
    // Transitions from any state take precedence over those of the current state.
    for (size_t i = 0; i < transitions.size(); ++i) {
        if (r.transitionFrom[i] != kFromAny) continue;
        // Without this check a bool that stays true would re-enter its own target on update after
        // update, and the state would keep starting over.
        if (r.transitionTo[i] == r.current.state && !transitions[i].canTransitionToSelf) continue;
        if (ready(i)) return startTransition(layer, transitions[i], r.transitionTo[i]);
    }
    for (size_t i = 0; i < transitions.size(); ++i)
        if (r.transitionFrom[i] == r.current.state && ready(i))
            return startTransition(layer, transitions[i], r.transitionTo[i]);
}

// ---- time and events ----------------------------------------------------------------------------

void ControllerPlayer::fireEvents(int layer, const ClipRef& ref, float from, float to, bool inclusive,
                                  std::vector<FiredClipEvent>* fired) const {
    const AnimationClip& clip = *ref.clip;
    // A clock that runs backwards, from a negative speed or delta, fires nothing.
    if (!fired || clip.events.empty() || to < from) return;
    const float length = clip.duration();
    // The start is excluded and the end included, so an event on the border of two steps fires
    // once: at 0.5 it belongs to the step 0 to 0.5, not to 0.5 to 1. `inclusive` adds the start
    // for a state's first step.
    auto inRange = [&](float t, float a, float b) { return (inclusive ? t >= a : t > a) && t <= b; };

    // A looping clip of zero length is handled here as well, because the code below divides by the
    // length.
    if (!clip.loop || length <= 0) {
        // A clip that does not loop holds its last frame: its events fire once.
        const float a = std::min(from, length), b = std::min(to, length);
        // Length 1 and a step from 0.9 to 1.2 test (0.9, 1]; the next step tests (1, 1], which is
        // empty.
        for (int i : ref.eventOrder)
            if (inRange(clip.events[i].time, a, b)) fired->push_back({&clip.events[i], layer});
        return;
    }
    // The clock is not wrapped, so each loop shifts the event times by a whole length. With length
    // 2, a step from 1.8 to 4.1 covers loops 0 to 2, and an event at 0 fires twice, for 2 and 4.
    const float firstLoop = std::floor(from / length);
    const float lastLoop = std::min(std::floor(to / length), firstLoop + 1000); // bounded on huge steps
    for (float loop = firstLoop; loop <= lastLoop; ++loop)
        for (int i : ref.eventOrder)
            if (inRange(loop * length + clip.events[i].time, from, to))
                fired->push_back({&clip.events[i], layer});
}

void ControllerPlayer::advance(int layer, Playing& p, float delta, std::vector<FiredClipEvent>* fired) {
    if (p.state < 0) return;
    const float step = delta * controller_->layers[layer].states[p.state].speed;
    const float from = p.time;
    p.time += step;
    if (const ClipRef* clip = clipOf(layer, p.state)) fireEvents(layer, *clip, from, p.time, p.fresh, fired);
    // Cleared even when the step was zero or nobody collected events, so the start time counts as
    // included just once.
    p.fresh = false;
}

void ControllerPlayer::update(float delta, std::vector<FiredClipEvent>* fired) {
    const std::uint64_t before = changes_;
    bool clipless = true;
    for (int layer = 0; layer < layerCount(); ++layer) {
        // Transitions come before the clocks, so a state entered now already advances by this
        // whole delta.
        evaluateTransitions(layer);
        LayerRun& r = layers_[layer];
        advance(layer, r.current, delta, fired);
        if (!r.transitioning) {
            // Keeps a layer without states from blocking stillness: clipOf() returns null for it
            // too.
            clipless = clipless && !clipOf(layer, r.current.state);
            continue;
        }
        clipless = false;
        advance(layer, r.next, delta, fired);
        r.fadeElapsed += delta;
        if (r.fadeElapsed >= r.fadeDuration) {
            // Takes over the clock of `next` along with its cleared fresh flag, so the new state
            // neither jumps back nor repeats its start events.
            r.current = r.next;
            r.transitioning = false;
        }
    }
    // Nothing started and nothing plays: the next update can only find the same transitions not
    // ready, until a parameter changes or a state is played.
    still_ = clipless && changes_ == before;
    // Later changes move changes_ away from this value, which ends isStill() without anyone
    // clearing still_. Time alone cannot end it: a state without a clip reports normalised time 1
    // whatever its clock says.
    stillAt_ = changes_;
}

// Call only while isStill() is true, because transitions and fades are skipped here.
void ControllerPlayer::updateStill(float delta) {
    for (int layer = 0; layer < layerCount(); ++layer)
        advance(layer, layers_[layer].current, delta, nullptr);
}

void ControllerPlayer::setFlag(ParamValue& p, bool value) {
    // Only a real change counts, so code that sets the same value every frame does not end
    // stillness.
    if (p.flag != value) ++changes_;
    p.flag = value;
}

void ControllerPlayer::setNumber(ParamValue& p, float value) {
    // NaN is unequal even to itself, so writing it counts as a change each time.
    if (!(p.number == value)) ++changes_;
    p.number = value;
}

AnimStateInfo ControllerPlayer::currentState(int layer) const {
    AnimStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const LayerRun& r = layers_[layer];
    if (r.current.state < 0) return info;
    info.name = controller_->layers[layer].states[r.current.state].name;
    // During a fade this is still the state being left. Its time is not wrapped: 5 s into a 2 s
    // loop gives a normalised time of 2.5.
    info.time = r.current.time;
    info.length = stateLength(layer, r.current.state);
    // A state without a clip counts as finished at once, so exit times pass through it.
    info.normalizedTime = info.length > 0 ? info.time / info.length : 1.0f;
    info.inTransition = r.transitioning;
    return info;
}

// ---- sampling -----------------------------------------------------------------------------------

void ControllerPlayer::sampleInto(const ClipRef& ref, float time, std::vector<float>& values) const {
    const AnimationClip& clip = *ref.clip;
    const float length = clip.duration();
    float t = std::max(0.0f, time);
    // At 5 s a looping 2 s clip is sampled at 1 s, any other at its end, 2 s. The length check
    // also keeps fmod from dividing by zero, which would give NaN.
    if (length > 0) t = clip.loop ? std::fmod(t, length) : std::min(t, length);
    for (size_t i = 0; i < clip.curves.size(); ++i)
        values[ref.bindingOfCurve[i]] = clip.curves[i].curve.evaluate(t);
}

void ControllerPlayer::evaluate(std::vector<float>& values) const {
    values.resize(bindings_.size());
    for (int layer = 0; layer < layerCount(); ++layer) {
        const LayerRun& r = layers_[layer];
        const ClipRef* current = clipOf(layer, r.current.state);
        if (!r.transitioning) {
            if (current) sampleInto(*current, r.current.time, values);
            continue;
        }
        // Both sides start from what the lower layers left, so a property only one clip animates
        // fades from or to that value. With 1 underneath, 2 from the current clip and no curve in
        // the next, a weight of 0.25 gives 1.75.
        std::vector<float> from = values, to = values;
        if (current) sampleInto(*current, r.current.time, from);
        if (const ClipRef* next = clipOf(layer, r.next.state)) sampleInto(*next, r.next.time, to);
        const float w = r.fadeDuration > 0 ? std::clamp(r.fadeElapsed / r.fadeDuration, 0.0f, 1.0f) : 1.0f;
        // Each slot is blended as a plain number, Euler angles included: from 350 to 10 degrees
        // the halfway value is 180.
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = from[i] + (to[i] - from[i]) * w;
    }
}

} // namespace sw
