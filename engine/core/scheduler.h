// Keeps every pending wait by its due time (min-heaps, so a frame with nothing due costs nothing
// however many waits are pending) and resumes what is due on the main loop.
#pragma once

#include "engine/core/coroutine.h"
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace sw {

class Log;

// Where the scheduler reads the time. The World implements it.
struct SchedulerClocks {
    virtual ~SchedulerClocks() = default;
    virtual double now(Clocked clock) const = 0;
};

class Scheduler {
public:
    Scheduler(const SchedulerClocks& clocks, Log& log) : clocks_(clocks), log_(log) {}
    Scheduler(const Scheduler&) = delete;
    ~Scheduler();

    // Routines: owned by `owner` (a component id), runs to its first wait before returning.
    RoutineHandle start(Routine routine, ObjectId owner);
    void stop(RoutineHandle handle);
    void stopAllOwnedBy(ObjectId owner);
    // Off (WorldConfig::frameShortcuts off, set before the first routine starts): no index by
    // owner, so stopping an object's routines walks every routine, as the engine once did.
    void setOwnerIndex(bool on) { ownerIndex_ = on; }
    bool isRunning(RoutineHandle handle) const { return routines_.count(handle.id) != 0; }
    std::size_t routineCount() const { return routines_.size(); }

    // Delayed calls on scaled time; repeatRate > 0 repeats. Owner-less calls (owner invalid) always
    // run; owned ones are dropped once the owner is gone.
    void call(std::function<void()> fn, double delay, double repeatRate, ObjectId owner,
              const ObjectTable& table);
    void cancelCallsOwnedBy(ObjectId owner);
    bool hasCallsOwnedBy(ObjectId owner) const;

    // Frame points where waits resume (called by the World in frame order).
    void resumeAfterPhysicsStep();
    void resumeFrameWaits();
    void runDueCalls();

    std::size_t pendingWaits() const;

    // Used by Wait.
    void suspend(std::coroutine_handle<> h, std::uint64_t routineId, const Wait& wait);

private:
    struct Timed {
        double due;
        std::uint64_t seq;
        std::coroutine_handle<> handle;
        std::uint64_t routineId;
        bool operator>(const Timed& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct Immediate {
        std::coroutine_handle<> handle;
        std::uint64_t routineId;
    };
    struct Call {
        double due;
        std::uint64_t seq;
        std::uint64_t callId;
        bool operator>(const Call& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct CallState {
        std::function<void()> fn;
        double repeatRate;
        ObjectId owner;
        const ObjectTable* table;
    };
    struct RoutineState {
        std::coroutine_handle<Routine::promise_type> handle;
        ObjectId owner;
        bool stopRequested = false;
    };
    using TimedHeap = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    void resumeTimed(TimedHeap& heap, double now, std::uint64_t seqLimit);
    void resumeList(std::vector<Immediate>& list);
    void resumeOne(std::coroutine_handle<> h, std::uint64_t routineId);
    void finishIfDone(std::uint64_t routineId);

    const SchedulerClocks& clocks_;
    Log& log_;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t nextCallId_ = 1;
    std::vector<std::uint64_t> running_; // routines being resumed, innermost last
    std::unordered_map<std::uint64_t, RoutineState> routines_;
    // Each owner's routines in the order they started: stopping an object's routines looks at
    // its own, not at every routine of the World.
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> byOwner_;
    static std::uint64_t ownerKey(ObjectId owner) {
        return (std::uint64_t(owner.index) << 32) | owner.generation;
    }
    void forget(std::uint64_t routineId, ObjectId owner);
    bool ownerIndex_ = true;
    TimedHeap timed_[3];
    std::vector<Immediate> nextFrame_;
    std::vector<Immediate> nextPhysics_;
    std::priority_queue<Call, std::vector<Call>, std::greater<>> calls_;
    std::unordered_map<std::uint64_t, CallState> callStates_;
    std::unordered_set<void*> taskFrames_; // suspended tasks, freed with the scheduler
};

// A wait for tasks: `co_await delay(world.scheduler(), 1.5)`.
inline Wait delay(Scheduler& s, double seconds, Clocked clock = Clocked::Scaled) {
    return {Wait::Kind::Seconds, clock, seconds, &s};
}

} // namespace sw
