// Routines (C++20 coroutines owned by a component) and fire-and-forget tasks, with the waits the
// game uses. Everything resumes on the main loop, at the point of the frame the World documents.
//
//   Routine blink(Image& image) {
//       for (;;) { image.setEnabled(!image.enabled()); co_await waitSeconds(0.5f); }
//   }
//   startRoutine(blink(*image));
#pragma once

#include "engine/core/coroutine.h"
#include <cstdint>
#include <string>

namespace sw {

class Scheduler;

struct RoutineHandle {
    std::uint64_t id = 0;
    constexpr bool valid() const { return id != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

// What a wait counts in.
enum class Clocked : std::uint8_t {
    Scaled,    // game time: stands still while the time scale is 0
    Unscaled,  // frame time without the time scale (menus that work while paused)
    WallClock, // the injected wall clock (async task delays)
};

struct PromiseBase {
    Scheduler* scheduler = nullptr;
    std::uint64_t routineId = 0; // 0 for tasks
    std::string error;
    void unhandled_exception() noexcept;
};

class [[nodiscard]] Routine {
public:
    struct promise_type : PromiseBase {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    // Gives the coroutine to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// A fire-and-forget coroutine: starts at once and frees itself when it finishes. Its waits need an
// explicit scheduler: `co_await delay(world, 2.0f)`.
struct Task {
    struct promise_type : PromiseBase {
        Task get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
    };
};

// Awaitable wait. The scheduler comes from the awaiting routine unless given.
struct Wait {
    enum class Kind : std::uint8_t { Seconds, NextFrame, NextPhysicsStep } kind = Kind::Seconds;
    Clocked clock = Clocked::Scaled;
    double seconds = 0;
    Scheduler* scheduler = nullptr;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) {
        PromiseBase& p = h.promise();
        suspendOn(scheduler ? *scheduler : *p.scheduler, h, p.routineId);
    }
    void await_resume() const noexcept {}

private:
    void suspendOn(Scheduler& s, std::coroutine_handle<> h, std::uint64_t routineId) const;
};

inline Wait waitSeconds(double seconds) {
    return {Wait::Kind::Seconds, Clocked::Scaled, seconds};
}
inline Wait waitRealSeconds(double seconds) {
    return {Wait::Kind::Seconds, Clocked::Unscaled, seconds};
}
inline Wait nextFrame() {
    return {Wait::Kind::NextFrame};
}
inline Wait nextPhysicsStep() {
    return {Wait::Kind::NextPhysicsStep};
}

} // namespace sw
