// Animation for the engine: easing, tweens, keyframed clips played by state-machine controllers,
// and CPU particle emitters.
//
// Index of this file
//   1. Easing         ease curves by name (linear, quad ... bounce; in / out / inOut; a designer curve)
//   2. Tweens         timing, definitions (leaf, group, chain), handles, the runner that ticks them
//   3. Clips          keyframed properties of an object and its named children, clip events
//   4. Controllers    states, parameters, transitions; ControllerPlayer evaluates one controller
//   5. Particles      emitter settings and the particle simulation
//   6. In the world   AnimationSystem (ticks everything late in the frame), the Animator and
//                     ParticleEmitter components, tweens on scene objects, data assets
//
// Everything here is plain data and maths driven by an injected time step; nothing reads a clock.
// Lookups by name return an error text ("" when fine) so loaders can name the file and field.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/targets.h"
#include "engine/core/curve.h"
#include "engine/core/data_asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace sw {

class Random;
class Registry;
class ReadContext;
class WriteContext;
class DataValue;
template <class T>
class TypeBuilder;
template <class T, class Enable>
struct Codec;

// Registers the animation components, data assets, structs and enums; the app calls it once.
void registerAnimTypes(Registry& registry);

// ================================================================================================
// 1. Easing
// ================================================================================================

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    // The tween's own curve, evaluated over t in [0, 1].
    Curve,
};
// clang-format on

// The ease a tween gets when the designer does not choose one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]: 0 at t = 0 and 1 at t = 1 (back and elastic overshoot between).
// Ease::Curve has no shape of its own and returns t; tweens evaluate their curve instead.
float applyEase(Ease ease, float t);

// Names are lower camel case: "linear", "inQuad", "outBounce", "inOutElastic", "curve".
std::string_view easeName(Ease ease);
std::optional<Ease> findEase(std::string_view name);
// "" when `name` is an ease (written to `out`), else an error text listing the known names.
std::string parseEase(std::string_view name, Ease& out);

// ================================================================================================
// 2. Tweens
// ================================================================================================

enum class CycleMode {
    Restart,     // every cycle runs from the start value to the end value
    Yoyo,        // odd cycles run backwards
    Incremental, // each cycle continues from where the last ended, by the same change
};

std::string_view cycleModeName(CycleMode mode);
std::string parseCycleMode(std::string_view name, CycleMode& out);

// Designer timing of one tween: duration, ease, cycles, cycle mode and delays.
struct TweenTiming {
    static void describe(TypeBuilder<TweenTiming>& t);
    float duration = 1;
    Ease ease = kDefaultEase;
    sw::Curve curve; // used when ease is Ease::Curve
    int cycles = 1;  // -1 repeats forever; 0 counts as 1
    CycleMode cycleMode = CycleMode::Restart;
    float startDelay = 0;     // seconds before the first cycle; start-from-current reads after it
    float endDelay = 0;       // seconds after the last cycle before the tween completes
    bool useRealTime = false; // real (unscaled) time instead of game time

    // Seconds from start to completion; negative when the tween repeats forever.
    float totalTime() const;
};

// Read from data like any struct, and checked: the "curve" ease needs a curve.
template <>
struct Codec<TweenTiming, void> {
    static bool read(const DataValue& v, TweenTiming& out, ReadContext& ctx);
    static DataValue write(const TweenTiming& timing, WriteContext& ctx);
};

// Designer settings of a value tween: start and end values plus timing.
template <class T>
struct TweenSettings {
    static void describe(TypeBuilder<TweenSettings>& t);
    T startValue{};
    T endValue{};
    bool startFromCurrent = false; // read the target's value when the tween starts instead
    TweenTiming timing;
};
template <>
void TweenSettings<float>::describe(TypeBuilder<TweenSettings<float>>& t);
template <>
void TweenSettings<Color>::describe(TypeBuilder<TweenSettings<Color>>& t);
template <>
void TweenSettings<Vec3>::describe(TypeBuilder<TweenSettings<Vec3>>& t);
using FloatTweenSettings = TweenSettings<float>;
using ColorTweenSettings = TweenSettings<Color>;
using Vec3TweenSettings = TweenSettings<Vec3>;

namespace detail {
struct TweenNode;
} // namespace detail

// An unstarted tween or composition. Build it, then hand it to TweenRunner::play.
class TweenDef {
public:
    TweenDef() = default;
    explicit TweenDef(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    // Runs once when the tween completes (normally or through Tween::complete), never on stop.
    TweenDef& onComplete(std::function<void()> callback);
    // The tween stops silently (no completion) as soon as this returns false, checked before every
    // step: pass a check of the target object's handle.
    TweenDef& aliveWhile(std::function<bool()> alive);
    // Overrides the time base (a group or chain otherwise uses real time when any member does).
    TweenDef& realTime(bool useRealTime);

    bool valid() const { return node_ != nullptr; }
    const std::shared_ptr<detail::TweenNode>& node() const { return node_; }

private:
    std::shared_ptr<detail::TweenNode> node_;
};

// A tween over a custom setter: `apply` receives the eased progress (0 at the start value, 1 at
// the end; beyond 1 in incremental cycles). `begin` runs once when the first cycle starts.
TweenDef tweenProgress(const TweenTiming& timing, std::function<void(float)> apply,
                       std::function<void()> begin = {});
// Waits `seconds` (for gaps in a chain).
TweenDef tweenWait(float seconds);
// Members run side by side; the group completes when the last one does.
TweenDef tweenGroup(std::vector<TweenDef> members);
// Members run one after the other; leftover time of a step flows into the next.
TweenDef tweenChain(std::vector<TweenDef> steps);

inline float interpolate(float a, float b, float p) {
    return a + (b - a) * p;
}
inline Vec2 interpolate(Vec2 a, Vec2 b, float p) {
    return a + (b - a) * p;
}
inline Vec3 interpolate(Vec3 a, Vec3 b, float p) {
    return a + (b - a) * p;
}
inline Color interpolate(Color a, Color b, float p) {
    return a + (b - a) * p;
}

// A value tween from `from` to `to`, written through `set`.
template <class T>
TweenDef tweenValue(T from, T to, const TweenTiming& timing, std::function<void(T)> set) {
    return tweenProgress(timing,
                         [from, to, set = std::move(set)](float p) { set(interpolate(from, to, p)); });
}

// A value tween that reads its start value through `get` when it starts.
template <class T>
TweenDef tweenValueFromCurrent(std::function<T()> get, T to, const TweenTiming& timing,
                               std::function<void(T)> set) {
    auto from = std::make_shared<T>();
    return tweenProgress(
        timing, [from, to, set = std::move(set)](float p) { set(interpolate(*from, to, p)); },
        [from, get = std::move(get)] { *from = get(); });
}

// A tween from designer settings over a getter and a setter.
template <class T>
TweenDef tweenValue(const TweenSettings<T>& settings, std::function<T()> get, std::function<void(T)> set) {
    if (settings.startFromCurrent)
        return tweenValueFromCurrent<T>(std::move(get), settings.endValue, settings.timing, std::move(set));
    return tweenValue<T>(settings.startValue, settings.endValue, settings.timing, std::move(set));
}

// The handle of a playing tween; cheap to copy, safe to keep after the tween ends.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    // True from play until the tween completes or is stopped.
    bool isAlive() const;
    // Jumps every member to its end values and fires the completion callbacks.
    void complete();
    // Stops where it is; no completion callback runs.
    void stop();

private:
    std::weak_ptr<detail::TweenNode> node_;
};

// Owns and ticks every playing tween. One per World; the frame loop calls tick in its late step.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Starts `def` (it takes its first step on the next tick). An empty def gives a dead handle; a
    // def plays once (playing it again returns the handle of the first play).
    Tween play(TweenDef def);
    // Advances game-time tweens by `scaledDelta` and real-time tweens by `unscaledDelta`.
    // Tweens started during the tick (by completion callbacks) start on the next one.
    void tick(float scaledDelta, float unscaledDelta);
    // Stops everything without completion (scene teardown).
    void clear();
    int aliveCount() const;

private:
    struct Entry;
    std::vector<Entry> playing_;
    std::vector<Entry> starting_;
};

// ================================================================================================
// 3. Clips
// ================================================================================================

// What one clip curve drives, on the object itself or on a child found by relative path.
// clang-format off
enum class AnimProperty {
    PositionX, PositionY, PositionZ, // local position
    RotationX, RotationY, RotationZ, // local rotation as Euler degrees
    ScaleX, ScaleY, ScaleZ,          // local scale
    ColorR, ColorG, ColorB, ColorA,  // colour of the object's image, label, renderer or Tintable
};
// clang-format on

// Names: "position.x", "rotation.y", "scale.z", "color.r" ... "color.a" (also "alpha").
std::string_view animPropertyName(AnimProperty property);
std::string parseAnimProperty(std::string_view name, AnimProperty& out);

struct ClipCurve {
    static void describe(TypeBuilder<ClipCurve>& t);
    std::string path; // "" for the animated object itself, else child names joined by '/'
    AnimProperty property = AnimProperty::PositionX;
    sw::Curve curve; // seconds -> value
};

// A named event at a clip time. The animated object's AnimationEventReceiver components get it, and
// (with a registry) the registered operation called `function` runs on its components.
struct ClipEvent {
    static void describe(TypeBuilder<ClipEvent>& t);
    float time = 0;
    std::string function;  // the operation to run, e.g. "CallOnAnimationFinished"
    std::string parameter; // optional argument as data text: 2, true, "text" or plain text
};

struct AnimationClip {
    static void describe(TypeBuilder<AnimationClip>& t);
    std::string name;
    float length = 0; // seconds; 0 means "up to the last key or event"
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;

    // The clip's length in seconds: `length` when set, else the latest key or event time.
    float duration() const;
};

// ================================================================================================
// 4. Controllers
// ================================================================================================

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

    const AnimatorController* controller_;
    ClipResolver shared_;
    std::vector<std::string> paramNames_;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    std::vector<ClipRef> clips_;
    std::vector<AnimBinding> bindings_;
};

// ================================================================================================
// 5. Particles
// ================================================================================================

enum class SimulationSpace {
    Local, // particles move with the emitter
    World, // particles stay where they were emitted
};
std::string parseSimulationSpace(std::string_view name, SimulationSpace& out);

enum class EmitShape {
    Cone,       // from a disc of `shapeRadius` along +z, spreading by `shapeAngle` degrees
    Sphere,     // from inside a ball of `shapeRadius`, outwards
    Hemisphere, // the +z half of Sphere
    Circle,     // from a circle of `shapeRadius` in the xy plane, outwards (UI glows)
    Point,      // from the emitter's origin along +z
};
std::string parseEmitShape(std::string_view name, EmitShape& out);

// `count` particles at `time` seconds into each emission cycle, repeated `cycles` times
// `interval` seconds apart, each repetition happening with `probability`.
struct ParticleBurst {
    static void describe(TypeBuilder<ParticleBurst>& t);
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1;
};

struct ColorKey {
    static void describe(TypeBuilder<ColorKey>& t);
    float time = 0; // 0 at birth, 1 at death
    Color color = Color::white();
};

// Ranges are [min, max] (uniformly random per particle); equal ends give a constant.
struct ParticleSettings {
    static void describe(TypeBuilder<ParticleSettings>& t);
    float duration = 5;   // seconds of one emission cycle
    bool looping = true;  // cycles repeat until stopped
    float startDelay = 0; // seconds before emission begins after play
    bool playOnEnable = true;
    Vec2 startLifetime{5, 5};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Vec2 startRotation{0, 0};   // degrees
    Vec2 angularVelocity{0, 0}; // degrees per second
    Color startColor = Color::white();
    Color startColorAlt = Color::white(); // each particle picks between the two colours
    Vec3 gravity{0, -9.81f, 0};           // world-space acceleration
    float gravityModifier = 0;            // scales `gravity`
    float drag = 0;                       // share of velocity lost per second
    SimulationSpace space = SimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10; // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    EmitShape shape = EmitShape::Cone;
    float shapeAngle = 25; // cone half-angle in degrees
    float shapeRadius = 1;
    std::vector<ColorKey> colorOverLifetime; // multiplies the start colour; empty keeps it
    sw::Curve sizeOverLifetime;              // multiplies the start size (0..1 of life); empty keeps it
};

struct Particle {
    Vec3 position; // in the simulation space (emitter-local or world)
    Vec3 velocity;
    Color color = Color::white();
    Color startColor = Color::white();
    float size = 1;
    float startSize = 1;
    float rotation = 0; // degrees about the view axis
    float angularVelocity = 0;
    float age = 0;
    float lifetime = 1;
};

// Where the emitter is this step (its world pose).
struct EmitterPose {
    Vec3 position;
    Quat rotation = Quat::identity();
};

// The particle simulation of one emitter. Deterministic for a given Random state and time steps.
class ParticleSim {
public:
    explicit ParticleSim(ParticleSettings settings = {});

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts emitting from the start of a cycle (no effect while already emitting).
    void play();
    // Stops emitting; live particles carry on unless `clearParticles`.
    void stop(bool clearParticles = false);
    void clear() { particles_.clear(); }
    // Emits `count` particles at once (also while stopped).
    void emit(int count, const EmitterPose& pose, Random& random);

    // Ages, moves and retires particles, then emits what the rate and bursts call for.
    void simulate(float delta, const EmitterPose& pose, Random& random);

    bool isEmitting() const { return emitting_; }
    // Emitting or still showing particles.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    // Seconds into the current emission cycle.
    float cycleTime() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emitOne(const EmitterPose& pose, Random& random);
    void emitBursts(float from, float to, const EmitterPose& pose, Random& random);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    float rateCarry_ = 0;
};

// ================================================================================================
// 6. In the world
// ================================================================================================

class Animator;
class ParticleEmitter;

// The animation module of one World: animators, particle emitters and the tween runner, ticked in
// the World's late step (after onLateFrame hooks) in that order, each on game or real time as it
// is set. Create it after the World and destroy it before; it provides itself as a service, and
// components find it there.
//
// With a registry, a clip event also runs the registered operation of that name (with the event's
// parameter as argument, read as data) on every component of the animated object that has one,
// except on AnimationEventReceivers, which get the event through onAnimationEvent instead.
class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world, Registry* registry = nullptr);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    TweenRunner& tweens() { return tweens_; }
    Registry* registry() const { return registry_; }
    void lateFrame(float deltaTime, float unscaledDeltaTime) override;

    // Components register while enabled (done by their hooks).
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(ParticleEmitter& emitter);
    void remove(ParticleEmitter& emitter);

private:
    World& world_;
    Registry* registry_;
    TweenRunner tweens_;
    std::vector<Handle<Animator>> animators_;
    std::vector<Handle<ParticleEmitter>> emitters_;
};

// The World's tween runner. Aborts with a hint when no AnimationSystem was made for the World.
TweenRunner& tweens(World& world);

// Data assets: assets/data/NAME.json with "type" "AnimatorController" or "AnimationClip".
// Controllers name their clips; a clip not inside the controller is the clip asset of that name.
//   { "type": "AnimatorController", "fields": { "controller": { "parameters": [...], ... } } }
//   { "type": "AnimationClip", "fields": { "clip": { "length": 0.3, "curves": [...] } } }
class AnimatorControllerAsset : public DataAsset {
public:
    static void describe(TypeBuilder<AnimatorControllerAsset>& t);
    AnimatorController controller;
};

class AnimationClipAsset : public DataAsset {
public:
    static void describe(TypeBuilder<AnimationClipAsset>& t);
    void onEnable() override; // a clip without a name takes the asset's
    AnimationClip clip;
    float length() const { return clip.duration(); }
};

// Components on the animated object that want its clip events (e.g. a button that runs its
// action when its press animation ends) implement this.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void onAnimationEvent(const ClipEvent& event) = 0;
};

enum class AnimatorUpdateMode {
    Normal,       // game time: stands still while the time scale is 0
    UnscaledTime, // real time: menus shown while the game is paused
};
std::string parseAnimatorUpdateMode(std::string_view name, AnimatorUpdateMode& out);

// Plays an AnimatorController on its object: clip curves drive the local position, Euler rotation,
// scale and colour (UI graphic or Tintable) of the object and of children by relative path; clip
// events go to every AnimationEventReceiver on the object, to registered operations of that name
// (see AnimationSystem) and to onClipEvent. Values are written in the late step, so a play() or
// parameter change made during the frame shows in the same frame. Every animated property is
// written every step: one that the playing state does not animate returns to its value from
// before the first step (its rest value).
class Animator : public Component {
public:
    static void describe(TypeBuilder<Animator>& t);
    // Designer fields.
    AnimatorControllerAsset* controllerAsset = nullptr; // shared controller; wins over `controller`
    AnimatorController controller;                      // inline controller when no asset is set
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    // Raised with every clip event after the receivers ran.
    Event<const ClipEvent&> onClipEvent;

    // Parameters (unknown names log one warning and change nothing).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // Jumps to `state` at `normalizedTime` (0 = from the start); logs a warning when unknown.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Rewinds and plays the layer's default state (a one-shot effect like a cannon's recoil).
    void restart(int layer = 0);
    bool hasState(std::string_view state, int layer = 0) const;
    AnimStateInfo currentState(int layer = 0) const;
    float currentStateLength(int layer = 0) const { return currentState(layer).length; }
    // Seconds of a clip of the controller (or a shared clip asset); 0 when unknown.
    float clipLength(std::string_view clip) const;

    // Rebuilds the player (after changing `controller` or `controllerAsset` in code); parameters
    // and states start over.
    void resetController();
    const AnimatorController& activeController() const;

    // One step of `delta` seconds (the system passes game or real time per updateMode); clip events
    // also run operations registered in `registry` (see AnimationSystem).
    void step(float delta, Registry* registry = nullptr);

    void onEnable() override;
    void onDisable() override;

private:
    struct Target {
        Handle<GameObject> object;
        Handle<Component> tint; // the component whose colour is animated, if any
    };
    ControllerPlayer& player() const;
    void bind();
    void write();
    void warnOnce(const std::string& message) const;
    void warnUnknown(std::string_view what, std::string_view name) const;
    void dispatch(const ClipEvent& event, Registry* registry);
    void runOperation(Registry& registry, Component& c, const ClipEvent& event);

    mutable std::unique_ptr<ControllerPlayer> player_;
    std::vector<Target> targets_; // per binding
    std::vector<float> rest_;     // per binding: the value before any animation
    std::vector<float> values_;
    bool bound_ = false;
    mutable std::vector<std::string> warned_;
};

// Emits and simulates particles on its object: plays when enabled (settings.playOnEnable), stops
// and clears when disabled. `settings` are taken when it is enabled and on play() and emit().
// The renderer draws particles(): positions are in particleToWorld() space (emitter-local or
// world, per settings.space); size is the particle's width in world units.
class ParticleEmitter : public Component {
public:
    static void describe(TypeBuilder<ParticleEmitter>& t);
    ParticleSettings settings;
    bool useRealTime = false; // simulate on real time (UI effects shown while paused)

    void play();
    void stop(bool clearParticles = false);
    void clear();
    void emit(int count);
    bool isEmitting() const { return sim_.isEmitting(); }
    bool isAlive() const { return sim_.isAlive(); }
    const std::vector<Particle>& particles() const { return sim_.particles(); }
    Mat4 particleToWorld() const;

    // One step of `delta` seconds (called by the system).
    void step(float delta);

    void onEnable() override;
    void onDisable() override;

private:
    void syncSettings();
    EmitterPose pose() const;
    ParticleSim sim_;
};

// Tweens of scene objects. Each reads its start value from the target when it starts and stops
// silently if the target object is destroyed first.
TweenDef tweenLocalPosition(Transform& target, Vec3 to, const TweenTiming& timing);
TweenDef tweenPosition(Transform& target, Vec3 to, const TweenTiming& timing); // world space
TweenDef tweenLocalScale(Transform& target, Vec3 to, const TweenTiming& timing);
TweenDef tweenLocalScale(Transform& target, float uniformTo, const TweenTiming& timing);
// `target` is a UI graphic (image, label) or implements Tintable; for fills a UI image or a
// Fillable. Any other component logs an error and gives an empty definition (a dead handle).
TweenDef tweenColor(Component& target, Color to, const TweenTiming& timing);
TweenDef tweenColor(Component& target, const ColorTweenSettings& settings);
TweenDef tweenFill(Component& target, float to, const TweenTiming& timing);
// Custom setters kept alive only while `owner` exists (a camera distance, a label's font size).
TweenDef tweenFloat(Object& owner, float from, float to, const TweenTiming& timing,
                    std::function<void(float)> set);
// From the value `get` reads when the tween starts.
TweenDef tweenFloat(Object& owner, std::function<float()> get, float to, const TweenTiming& timing,
                    std::function<void(float)> set);
TweenDef tweenFloat(Object& owner, const FloatTweenSettings& settings, std::function<float()> get,
                    std::function<void(float)> set);

} // namespace sw
