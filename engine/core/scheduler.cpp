/*
 * Coroutines that await a Wait arrive in suspend, which files them in a next-frame list, a
 * physics-step list or one of three timed heaps; the resume methods take them out and run them to
 * their next wait. Routines are owned through routines_, and queued entries carry an id that is
 * looked up before resuming, so entries of stopped routines are skipped. Tasks carry id 0 and are
 * tracked by frame address while suspended. Delayed calls use a separate heap, with their state
 * kept apart by id.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace sw {

void PromiseBase::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Wait::suspendOn(Scheduler& s, std::coroutine_handle<> h, std::uint64_t routineId) const {
    s.suspend(h, routineId, *this);
}

Scheduler::~Scheduler() {
    for (auto& [id, state] : routines_)
        state.handle.destroy();
    for (void* frame : taskFrames_)
        std::coroutine_handle<>::from_address(frame).destroy();
}

RoutineHandle Scheduler::start(Routine routine, ObjectId owner) {
    const std::uint64_t id = nextRoutineId_++;
    auto h = routine.release();
    // The promise and the routines_ entry must be ready before the first resume: a Wait without
    // its own scheduler reads both fields, and resumeOne drops an id it cannot find.
    h.promise().scheduler = this;
    h.promise().routineId = id;
    routines_[id] = RoutineState{h, owner};
    if (ownerIndex_) byOwner_[ownerKey(owner)].push_back(id);
    resumeOne(h, id);
    return {isRunning({id}) ? id : 0};
}

void Scheduler::stop(RoutineHandle handle) {
    auto it = routines_.find(handle.id);
    if (it == routines_.end()) return;
    // running_ is a stack because routines can start others: if A starts B and B stops A, A is
    // still executing, and destroying its frame here would be undefined behaviour.
    if (std::find(running_.begin(), running_.end(), handle.id) != running_.end()) {
        // A routine stopping itself: its frame is freed once it suspends.
        it->second.stopRequested = true;
        return;
    }
    // Queued waits keep a copy of this handle, but ids are not reused, so resumeOne finds no
    // routine and leaves the freed frame alone.
    it->second.handle.destroy();
    const ObjectId owner = it->second.owner;
    routines_.erase(it);
    forget(handle.id, owner);
}

void Scheduler::forget(std::uint64_t routineId, ObjectId owner) {
    if (!ownerIndex_) return;
    const auto it = byOwner_.find(ownerKey(owner));
    if (it == byOwner_.end()) return;
    std::erase(it->second, routineId);
    if (it->second.empty()) byOwner_.erase(it);
}

void Scheduler::stopAllOwnedBy(ObjectId owner) {
    if (!ownerIndex_) {
        std::vector<std::uint64_t> ids;
        for (const auto& [id, state] : routines_)
            if (state.owner == owner) ids.push_back(id);
        for (auto id : ids)
            stop({id});
        return;
    }
    const auto it = byOwner_.find(ownerKey(owner));
    if (it == byOwner_.end()) return;
    const std::vector<std::uint64_t> ids = it->second; // stopping edits the list
    for (auto id : ids)
        stop({id});
}

void Scheduler::call(std::function<void()> fn, double delaySeconds, double repeatRate, ObjectId owner,
                     const ObjectTable& table) {
    const std::uint64_t id = nextCallId_++;
    callStates_[id] = CallState{std::move(fn), repeatRate, owner, &table};
    calls_.push({clocks_.now(Clocked::Scaled) + delaySeconds, nextSeq_++, id});
}

void Scheduler::cancelCallsOwnedBy(ObjectId owner) {
    // The matching entries stay in calls_ until runDueCalls reaches them and finds no state.
    std::erase_if(callStates_, [&](const auto& kv) { return kv.second.owner == owner; });
}

bool Scheduler::hasCallsOwnedBy(ObjectId owner) const {
    for (const auto& [id, state] : callStates_)
        if (state.owner == owner) return true;
    return false;
}

void Scheduler::suspend(std::coroutine_handle<> h, std::uint64_t routineId, const Wait& wait) {
    if (routineId == 0) taskFrames_.insert(h.address());
    switch (wait.kind) {
    case Wait::Kind::NextFrame:
        nextFrame_.push_back({h, routineId});
        return;
    case Wait::Kind::NextPhysicsStep:
        nextPhysics_.push_back({h, routineId});
        return;
    case Wait::Kind::Seconds:
        break;
    }
    // Zero, negative and NaN lengths are due now; a 0.5 s wait made at 10.0 is due at 10.5.
    const double due = clocks_.now(wait.clock) + (wait.seconds > 0 ? wait.seconds : 0.0);
    timed_[std::size_t(wait.clock)].push({due, nextSeq_++, h, routineId});
}

void Scheduler::resumeOne(std::coroutine_handle<> h, std::uint64_t routineId) {
    if (routineId == 0) {
        // Erased before resuming, as the task may free its frame or suspend again and put the same
        // address back.
        taskFrames_.erase(h.address());
        h.resume(); // a finished task frees its own frame
        return;
    }
    auto it = routines_.find(routineId);
    if (it == routines_.end()) return; // stopped meanwhile: a stale entry
    running_.push_back(routineId);
    h.resume();
    running_.pop_back();
    // Looks the id up afresh, since the body may have started or stopped routines and invalidated
    // the iterator.
    finishIfDone(routineId);
}

void Scheduler::finishIfDone(std::uint64_t routineId) {
    auto it = routines_.find(routineId);
    if (it == routines_.end()) return;
    auto& state = it->second;
    if (!state.handle.done() && !state.stopRequested) return;
    if (!state.handle.promise().error.empty())
        log_.error("Routine stopped by an error: " + state.handle.promise().error);
    state.handle.destroy();
    const ObjectId owner = state.owner;
    routines_.erase(it);
    forget(routineId, owner);
}

// With seqLimit 8, a routine queued as 5 that awaits zero seconds is requeued as 8 or higher, so
// this pass leaves it alone.
void Scheduler::resumeTimed(TimedHeap& heap, double now, std::uint64_t seqLimit) {
    // Waits added while resuming (even zero-length ones) wait for the next frame.
    while (!heap.empty() && heap.top().due <= now && heap.top().seq < seqLimit) {
        const Timed t = heap.top();
        heap.pop();
        resumeOne(t.handle, t.routineId);
    }
}

void Scheduler::resumeList(std::vector<Immediate>& list) {
    std::vector<Immediate> due;
    // Waits added by the resumed coroutines go into the emptied list, so they neither disturb this
    // loop nor run in it.
    due.swap(list);
    for (const auto& w : due)
        resumeOne(w.handle, w.routineId);
}

void Scheduler::resumeAfterPhysicsStep() {
    resumeList(nextPhysics_);
}

void Scheduler::resumeFrameWaits() {
    // Taken before any resume, so a zero-length wait begun by a next-frame routine is also held
    // back.
    const std::uint64_t limit = nextSeq_;
    resumeList(nextFrame_);
    resumeTimed(timed_[std::size_t(Clocked::Scaled)], clocks_.now(Clocked::Scaled), limit);
    resumeTimed(timed_[std::size_t(Clocked::Unscaled)], clocks_.now(Clocked::Unscaled), limit);
    resumeTimed(timed_[std::size_t(Clocked::WallClock)], clocks_.now(Clocked::WallClock), limit);
}

void Scheduler::runDueCalls() {
    const std::uint64_t limit = nextSeq_;
    const double now = clocks_.now(Clocked::Scaled);
    while (!calls_.empty() && calls_.top().due <= now && calls_.top().seq < limit) {
        const Call c = calls_.top();
        calls_.pop();
        auto it = callStates_.find(c.callId);
        if (it == callStates_.end()) continue; // cancelled
        CallState& state = it->second;
        if (state.owner.valid() && !state.table->alive(state.owner)) {
            callStates_.erase(it);
            continue;
        }
        auto fn = state.fn; // the call may cancel itself
        if (state.repeatRate > 0) {
            // Stepped from the old due time, so lateness does not add up: due 1.0 with rate 0.1
            // gives 1.1 even when run at 1.35. Queued before fn runs, so a repeat whose call
            // throws still comes again.
            calls_.push({c.due + state.repeatRate, nextSeq_++, c.callId});
        } else {
            callStates_.erase(it);
        }
        try {
            fn();
        } catch (const std::exception& e) {
            log_.error(std::string("Delayed call failed: ") + e.what());
        }
    }
}

// Waits of stopped routines count until their entries are taken out; delayed calls are not
// included.
std::size_t Scheduler::pendingWaits() const {
    return timed_[0].size() + timed_[1].size() + timed_[2].size() + nextFrame_.size() + nextPhysics_.size();
}

} // namespace sw
