// Tweens: designer timing, definitions (leaf, group, chain), handles, and the runner that ticks
// them. Plain data and maths driven by an injected time step; nothing reads a clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/data/describe.h"

namespace sw {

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
    bool operator==(const TweenTiming&) const = default;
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
    bool operator==(const TweenSettings&) const = default;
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
    // A playing single tween (not a group or chain) starts over from its beginning where it is,
    // its start callback running again at its next step: the same as stopping it and playing its
    // definition again, without making a new one. False (and nothing done) otherwise.
    bool restart();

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
    // WorldConfig::frameShortcuts: a tick reaches its tweens through the runner's own references
    // and sweeps out the ended ones only when it met one.
    void useShortcuts(bool on) { shortcuts_ = on; }

private:
    struct Entry;
    std::vector<Entry> playing_;
    std::vector<Entry> starting_;
    bool shortcuts_ = false;
};

} // namespace sw
