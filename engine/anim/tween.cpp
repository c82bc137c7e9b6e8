/*
 * Plays tweens as a tree of nodes: leaves turn elapsed time into eased progress, while groups and
 * chains pass time on to their members. A TweenDef holds a node, TweenRunner::play queues it, and
 * each tick advances the queued roots, which recurse down to the leaves and their setters. Time
 * left over when a node finishes travels back up through the return value of advance, so a chain
 * loses none between steps. The done and stopped flags on the nodes are the state shared by
 * definitions, handles and runner: setting either ends a tween, and the runner drops it in a later
 * sweep. The rest names the cycle modes and maps timings and settings to data fields.
 */
#include "engine/data/registry.h"
#include <algorithm>
#include <cmath>

#include "engine/anim/name_table.h"
#include "engine/anim/tween.h"
#include "engine/anim/tween_node.h"

namespace sw {
namespace {

// Naming and parsing both read this table, so a mode's spelling is changed in one place.
constexpr std::pair<CycleMode, std::string_view> kCycleModeNames[] = {
    {CycleMode::Restart, "restart"},
    {CycleMode::Yoyo, "yoyo"},
    {CycleMode::Incremental, "incremental"},
};

using detail::TweenNode;

// A single timed tween. Everything is derived from elapsed_, which counts from the start of the
// start delay, so a step of any size lands on the right cycle.
class LeafNode final : public TweenNode {
public:
    LeafNode(const TweenTiming& timing, std::function<void(float)> apply, std::function<void()> begin)
        : timing_(timing), apply_(std::move(apply)), begin_(std::move(begin)) {
        // The other methods rely on these clamps: no negative times, and a cycle count that is
        // either -1 (endless) or at least 1.
        timing_.duration = std::max(0.0f, timing_.duration);
        timing_.startDelay = std::max(0.0f, timing_.startDelay);
        timing_.endDelay = std::max(0.0f, timing_.endDelay);
        if (timing_.cycles == 0 || timing_.cycles < -1) timing_.cycles = 1;
    }

    // With a start delay of 0.5, two cycles of 1 s and an end delay of 0.25, the cycles cover 2 s
    // and the tween completes at 2.75 s. A step that brings elapsed_ to 3 gives local 2.5 and
    // returns 2.5 - 2 - 0.25 = 0.25 s for the next step of a chain.
    float advance(float delta) override {
        if (!running() || targetGone()) return -1;
        elapsed_ += delta;
        if (elapsed_ < timing_.startDelay) return -1;
        // Must come before the first write: a tween that starts from the current value reads it in
        // begin_, and the setter interpolates from it.
        start();
        const float local = elapsed_ - timing_.startDelay;
        if (timing_.cycles < 0) {
            applyAt(local);
            return -1;
        }
        const float active = timing_.duration * static_cast<float>(timing_.cycles);
        if (local < active) {
            applyAt(local);
            return -1;
        }
        // Writes the exact end value however far the step overshot, and again on each step of the
        // end delay.
        applyEnd();
        if (local < active + timing_.endDelay) return -1;
        completeNow();
        return local - active - timing_.endDelay;
    }

    // Skips whatever delay or cycles remain. start() still runs, so a tween finished during its
    // start delay has read its start value before the end value is written.
    void finish() override {
        if (!running() || targetGone()) return;
        start();
        applyEnd();
        completeNow();
    }

    bool wantsRealTime() const override { return realTimeOverride.value_or(timing_.useRealTime); }

    // Clearing started_ makes begin_ run again once the start delay has passed anew. The value
    // already written to the target stays until the next write.
    bool rewind() override {
        if (!running()) return false;
        elapsed_ = 0;
        started_ = false;
        return true;
    }

private:
    void start() {
        if (started_) return;
        started_ = true;
        if (begin_) begin_();
    }

    float eased(float t) const {
        // A curve ease without any curve falls back to linear progress.
        if (timing_.ease == Ease::Curve) return timing_.curve.empty() ? t : timing_.curve.evaluate(t);
        return applyEase(timing_.ease, t);
    }

    // Progress of cycle `cycle` at fraction `t` of it, after the cycle mode.
    float progress(int cycle, float t) const {
        switch (timing_.cycleMode) {
        case CycleMode::Restart:
            return eased(t);
        case CycleMode::Yoyo:
            // Odd cycles feed the ease with 1 - t, retracing the same curve backwards. After two
            // cycles the last value is eased(0), so the target ends where it began.
            return cycle % 2 == 0 ? eased(t) : eased(1 - t);
        case CycleMode::Incremental:
            // Whole cycles add up: halfway through the third cycle (index 2) a linear ease gives
            // 2.5, which is two and a half times the change from start to end.
            return static_cast<float>(cycle) + eased(t);
        }
        return eased(t);
    }

    void applyAt(float local) {
        // Only an endless tween gets here with no duration, since a finite one has already gone to
        // applyEnd. It holds the end value, and the division below is avoided.
        if (timing_.duration <= 0) {
            write(progress(0, 1));
            return;
        }
        // For a duration of 0.5 and local 1.25, this is cycle 2 at t = (1.25 - 1) / 0.5 = 0.5.
        const float cycles = std::floor(local / timing_.duration);
        const float t = (local - cycles * timing_.duration) / timing_.duration;
        write(progress(static_cast<int>(cycles), t));
    }

    // The value at the end of the last cycle (of the first one for endless tweens).
    void applyEnd() {
        const int last = timing_.cycles < 0 ? 0 : timing_.cycles - 1;
        write(progress(last, 1));
    }

    void write(float p) {
        if (apply_) apply_(p);
    }

    TweenTiming timing_;
    std::function<void(float)> apply_;
    std::function<void()> begin_;
    float elapsed_ = 0;
    bool started_ = false;
};

// Ends a group or chain whose members are all over: it completes unless every member was stopped
// by a vanished target (then nothing it animated is left to complete for).
void settle(TweenNode& node, const std::vector<std::shared_ptr<TweenNode>>& members) {
    // An empty group or chain counts as done, so its completion callback still runs.
    const bool anyDone =
        members.empty() || std::any_of(members.begin(), members.end(), [](auto& m) { return m->done; });
    if (anyDone)
        node.completeNow();
    else
        node.stopped = true;
}

// Gives every running member the same delta. Members that ended earlier are skipped, so their
// callbacks do not run twice.
class GroupNode final : public TweenNode {
public:
    explicit GroupNode(std::vector<std::shared_ptr<TweenNode>> members) : members_(std::move(members)) {}

    float advance(float delta) override {
        if (!running() || targetGone()) return -1;
        float leftover = delta;
        bool anyRunning = false;
        for (size_t i = 0; i < members_.size(); ++i) {
            TweenNode& m = *members_[i];
            if (!m.running()) continue;
            const float left = m.advance(delta);
            if (!running()) return -1; // a member's callback ended this group
            if (m.running())
                anyRunning = true;
            else if (m.done)
                leftover = std::min(leftover, std::max(0.0f, left));
        }
        if (anyRunning) return -1;
        settle(*this, members_);
        return leftover;
    }

    void finish() override {
        if (!running() || targetGone()) return;
        for (size_t i = 0; i < members_.size(); ++i) {
            members_[i]->finish();
            if (!running()) return;
        }
        settle(*this, members_);
    }

    bool wantsRealTime() const override {
        if (realTimeOverride) return *realTimeOverride;
        return std::any_of(members_.begin(), members_.end(), [](auto& m) { return m->wantsRealTime(); });
    }

private:
    std::vector<std::shared_ptr<TweenNode>> members_;
};

// Runs the step at current_ and moves on within the same call while steps keep finishing. With
// steps of 0.3 s and 0.5 s, a delta of 0.4 finishes the first and leaves 0.1, which puts the
// second at a fifth of its length.
class ChainNode final : public TweenNode {
public:
    explicit ChainNode(std::vector<std::shared_ptr<TweenNode>> steps) : steps_(std::move(steps)) {}

    float advance(float delta) override {
        if (!running() || targetGone()) return -1;
        while (current_ < steps_.size()) {
            TweenNode& step = *steps_[current_];
            // A step that was stopped before its turn uses no time, so the whole delta goes to the
            // next one.
            const float left = step.running() ? step.advance(delta) : delta;
            if (!running()) return -1;
            if (step.running()) return -1;
            // A step stopped during this call returns -1; clamped to 0, it lets the next step
            // begin now with no time of its own.
            delta = std::max(0.0f, left);
            ++current_;
        }
        settle(*this, steps_);
        return delta;
    }

    void finish() override {
        if (!running() || targetGone()) return;
        // Starts from current_, as the earlier steps are over, and finishes the rest in order so
        // that later steps have the last word on a shared target.
        for (; current_ < steps_.size(); ++current_) {
            steps_[current_]->finish();
            if (!running()) return;
        }
        settle(*this, steps_);
    }

    // One answer covers the whole chain, finished steps included, so the time base does not switch
    // from step to step.
    bool wantsRealTime() const override {
        if (realTimeOverride) return *realTimeOverride;
        return std::any_of(steps_.begin(), steps_.end(), [](auto& s) { return s->wantsRealTime(); });
    }

private:
    std::vector<std::shared_ptr<TweenNode>> steps_;
    size_t current_ = 0;
};

// Empty definitions are dropped here, so members are never null. The nodes are shared with the
// definitions, not copied.
std::vector<std::shared_ptr<TweenNode>> nodesOf(std::vector<TweenDef>& defs) {
    std::vector<std::shared_ptr<TweenNode>> nodes;
    nodes.reserve(defs.size());
    for (auto& d : defs)
        if (d.valid()) nodes.push_back(d.node());
    return nodes;
}

} // namespace

template <>
anim_detail::NameTable<CycleMode> anim_detail::namesOf<CycleMode>() {
    return kCycleModeNames;
}

std::string_view cycleModeName(CycleMode mode) {
    return anim_detail::nameOf<CycleMode>(kCycleModeNames, mode);
}

std::string parseCycleMode(std::string_view name, CycleMode& out) {
    return anim_detail::parseName<CycleMode>(kCycleModeNames, "cycle mode", name, out);
}

// Repeats the leaf's clamps because it works on raw settings. Delays of 0.5 and 0.25 around two
// cycles of 1 s give 2.75.
float TweenTiming::totalTime() const {
    if (cycles < 0) return -1;
    return std::max(0.0f, startDelay) + std::max(0.0f, duration) * static_cast<float>(std::max(1, cycles)) +
           std::max(0.0f, endDelay);
}

// Like the two setters below, does nothing on an empty definition and returns it for further
// calls.
TweenDef& TweenDef::onComplete(std::function<void()> callback) {
    if (node_) node_->onComplete = std::move(callback);
    return *this;
}

TweenDef& TweenDef::aliveWhile(std::function<bool()> alive) {
    if (node_) node_->alive = std::move(alive);
    return *this;
}

TweenDef& TweenDef::realTime(bool useRealTime) {
    if (node_) node_->realTimeOverride = useRealTime;
    return *this;
}

TweenDef tweenProgress(const TweenTiming& timing, std::function<void(float)> apply,
                       std::function<void()> begin) {
    return TweenDef(std::make_shared<LeafNode>(timing, std::move(apply), std::move(begin)));
}

// An ordinary leaf with no setter: write() skips the empty function and only the time counts.
TweenDef tweenWait(float seconds) {
    TweenTiming timing;
    timing.duration = seconds;
    timing.ease = Ease::Linear;
    return tweenProgress(timing, {});
}

TweenDef tweenGroup(std::vector<TweenDef> members) {
    return TweenDef(std::make_shared<GroupNode>(nodesOf(members)));
}

TweenDef tweenChain(std::vector<TweenDef> steps) {
    return TweenDef(std::make_shared<ChainNode>(nodesOf(steps)));
}

// The handle holds a weak reference, so it reads as dead both when the node is gone and when a
// definition still keeps an ended node.
bool Tween::isAlive() const {
    auto node = node_.lock();
    return node && node->running();
}

void Tween::complete() {
    if (auto node = node_.lock()) node->finish();
}

// Only sets the flag; the runner removes the entry when it next sweeps. Members of a stopped group
// or chain are no longer advanced.
void Tween::stop() {
    if (auto node = node_.lock()) node->stopped = true;
}

bool Tween::restart() {
    const auto node = node_.lock();
    return node && node->rewind();
}

struct TweenRunner::Entry {
    std::shared_ptr<TweenNode> node;
};

// Defined here, where Entry is complete, because the vectors of entries need the full type.
TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

Tween TweenRunner::play(TweenDef def) {
    if (!def.valid()) return {};
    // The flag keeps a node from being queued twice, which would advance it twice per tick.
    if (!def.node()->played) {
        def.node()->played = true;
        starting_.push_back({def.node()});
    }
    return Tween(def.node());
}

void TweenRunner::tick(float scaledDelta, float unscaledDelta) {
    // Takes in what was played since the last tick before the loop, so those tweens get their
    // first step now.
    for (auto& e : starting_)
        playing_.push_back(std::move(e));
    starting_.clear();
    // Indexing, not iterators: callbacks may call play(), which only touches starting_.
    const size_t count = playing_.size();
    if (shortcuts_) {
        // Only this tick adds to or takes from playing_, so its entries keep their nodes alive
        // through every callback. A tween stopped by a callback after its turn this tick is
        // swept at the next one.
        bool ended = false;
        for (size_t i = 0; i < count; ++i) {
            TweenNode& node = *playing_[i].node;
            // Only the root is asked for its time base; its members all receive the delta chosen
            // here.
            if (node.running()) node.advance(node.wantsRealTime() ? unscaledDelta : scaledDelta);
            ended = ended || !node.running();
        }
        if (!ended) return;
    } else {
        for (size_t i = 0; i < count; ++i) {
            // This copy keeps the node alive while its callbacks run.
            std::shared_ptr<TweenNode> node = playing_[i].node;
            if (!node->running()) continue;
            node->advance(node->wantsRealTime() ? unscaledDelta : scaledDelta);
        }
    }
    std::erase_if(playing_, [](const Entry& e) { return !e.node->running(); });
}

void TweenRunner::clear() {
    // The flags matter beyond the lists: a handle whose node is still held by a definition must
    // also read as dead.
    for (auto& e : playing_)
        e.node->stopped = true;
    for (auto& e : starting_)
        e.node->stopped = true;
    playing_.clear();
    starting_.clear();
}

// Checks the flags because ended tweens can stay in the lists until a sweep.
int TweenRunner::aliveCount() const {
    int n = 0;
    for (auto& e : playing_)
        n += e.node->running() ? 1 : 0;
    for (auto& e : starting_)
        n += e.node->running() ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Fields for the data files

namespace {

// Shared by the specialisations below, so settings of each value type have the same keys in data.
// Another value type needs its own specialisation, declared in the header.
template <class T>
void describeSettings(TypeBuilder<TweenSettings<T>>& t) {
    t.field("startValue", &TweenSettings<T>::startValue)
        .field("endValue", &TweenSettings<T>::endValue)
        .field("startFromCurrent", &TweenSettings<T>::startFromCurrent)
        .field("timing", &TweenSettings<T>::timing);
}

} // namespace

template <>
void TweenSettings<float>::describe(TypeBuilder<TweenSettings<float>>& t) {
    describeSettings(t);
}

template <>
void TweenSettings<Color>::describe(TypeBuilder<TweenSettings<Color>>& t) {
    describeSettings(t);
}

template <>
void TweenSettings<Vec3>::describe(TypeBuilder<TweenSettings<Vec3>>& t) {
    describeSettings(t);
}

void TweenTiming::describe(TypeBuilder<TweenTiming>& t) {
    t.field("duration", &TweenTiming::duration)
        .field("ease", &TweenTiming::ease)
        .field("curve", &TweenTiming::curve)
        .field("cycles", &TweenTiming::cycles)
        .field("cycleMode", &TweenTiming::cycleMode)
        .field("startDelay", &TweenTiming::startDelay)
        .field("endDelay", &TweenTiming::endDelay)
        .field("useRealTime", &TweenTiming::useRealTime);
}

bool Codec<TweenTiming, void>::read(const DataValue& v, TweenTiming& out, ReadContext& ctx) {
    if (!v.isObject()) return wrongType(ctx, v, "an object");
    if (!ctx.registry.readFields(ctx.registry.structure<TweenTiming>(), &out, v, ctx)) return false;
    // Checked after all fields are read, since it depends on two of them. Without it, eased()
    // would quietly run such a timing as linear.
    if (out.ease == Ease::Curve && out.curve.empty())
        return ctx.fail(
            "the ease is \"curve\" but the timing has no curve; add \"curve\": [[0, 0, 0, 1], [1, 1, 1, 0]] "
            "or pick a named ease");
    return true;
}

DataValue Codec<TweenTiming, void>::write(const TweenTiming& timing, WriteContext& ctx) {
    return ctx.registry.writeFields(ctx.registry.structure<TweenTiming>(), &timing, ctx);
}

} // namespace sw
