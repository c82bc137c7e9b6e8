// The C++20 coroutine types. Where the standard library lacks <coroutine> (the web compiler's),
// a small equivalent on the compiler's coroutine built-ins stands in, so routines compile as is.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <memory>
#include <type_traits>

namespace sw::coroutine_detail {
// The empty primary template is the fallback for a return type with no promise_type:
// coroutine_traits then simply lacks that member, so a check for it fails softly instead of
// stopping the build.
template <class R, class = void>
struct TraitsBase {};
template <class R>
struct TraitsBase<R, std::void_t<typename R::promise_type>> {
    using promise_type = typename R::promise_type;
};
} // namespace sw::coroutine_detail

namespace std {

// The compiler looks this template up by its std name to find a coroutine's promise. Args, the
// coroutine's parameter types, play no part here: the return type alone decides.
template <class R, class... Args>
struct coroutine_traits : sw::coroutine_detail::TraitsBase<R> {};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(std::nullptr_t) noexcept {}
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame_ = address;
        return h;
    }
    constexpr void* address() const noexcept { return frame_; }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    // Valid only for a non-null handle whose coroutine is suspended; the same holds for resume()
    // and destroy().
    bool done() const { return __builtin_coro_done(frame_); }
    void resume() const { __builtin_coro_resume(frame_); }
    void operator()() const { resume(); }
    // Frees the frame but leaves frame_ as it was, so this handle and its copies still test true
    // afterwards and must not be used.
    void destroy() const { __builtin_coro_destroy(frame_); }

private:
    void* frame_ = nullptr;
};

template <class Promise>
struct coroutine_handle {
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(std::nullptr_t) noexcept {}
    static coroutine_handle from_promise(Promise& promise) noexcept {
        coroutine_handle h;
        // The promise sits at a fixed offset inside the frame. The last argument picks the
        // direction: true goes from promise to frame, false, as in promise(), from frame to
        // promise. Both calls must pass the same alignment, since the offset depends on it.
        h.frame_ = __builtin_coro_promise(std::addressof(promise), alignof(Promise), true);
        return h;
    }
    static constexpr coroutine_handle from_address(void* address) noexcept {
        coroutine_handle h;
        h.frame_ = address;
        return h;
    }
    // Drops the promise type, which lets a typed handle go to an await_suspend that takes
    // coroutine_handle<>, and lets typed handles use the comparison below.
    constexpr operator coroutine_handle<>() const noexcept {
        return coroutine_handle<>::from_address(frame_);
    }
    constexpr void* address() const noexcept { return frame_; }
    constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
    bool done() const { return __builtin_coro_done(frame_); }
    void resume() const { __builtin_coro_resume(frame_); }
    void operator()() const { resume(); }
    void destroy() const { __builtin_coro_destroy(frame_); }
    Promise& promise() const {
        return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
    }

private:
    void* frame_ = nullptr;
};

constexpr bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
    return a.address() == b.address();
}

struct suspend_always {
    constexpr bool await_ready() const noexcept { return false; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};
// Being ready at once, it makes co_await carry straight on, and await_suspend is not called.
struct suspend_never {
    constexpr bool await_ready() const noexcept { return true; }
    constexpr void await_suspend(coroutine_handle<>) const noexcept {}
    constexpr void await_resume() const noexcept {}
};

} // namespace std
#endif
