// A copyable callable, like std::function, that keeps no run-time type record of what it holds.
//
// std::function stores each callable behind a polymorphic wrapper: the wrapper's type record and
// the callable's (with their long mangled names) stay in the program for every lambda it ever
// held. The registry holds thousands of small field accessors; through std::function their names
// were a sixth of the web build. This one dispatches through a table of plain function pointers.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace sw {

template <class Signature>
class Callable;

template <class R, class... Args>
class Callable<R(Args...)> {
public:
    Callable() noexcept = default;
    Callable(std::nullptr_t) noexcept {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callable> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Callable(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (fitsInline<Fn>()) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
            ops_ = &kInline<Fn>;
        } else {
            *reinterpret_cast<Fn**>(storage_) = new Fn(std::forward<F>(f));
            ops_ = &kHeap<Fn>;
        }
    }

    Callable(const Callable& other) : ops_(other.ops_) {
        if (ops_) ops_->copy(storage_, other.storage_);
    }
    Callable(Callable&& other) noexcept : ops_(other.ops_) {
        if (ops_) ops_->move(storage_, other.storage_);
        other.ops_ = nullptr;
    }
    Callable& operator=(const Callable& other) {
        if (this != &other) *this = Callable(other);
        return *this;
    }
    Callable& operator=(Callable&& other) noexcept {
        if (this == &other) return *this;
        reset();
        ops_ = other.ops_;
        if (ops_) ops_->move(storage_, other.storage_);
        other.ops_ = nullptr;
        return *this;
    }
    ~Callable() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Calling an empty one is a programming error: it throws as std::function does (it stops
    // the program where exceptions are off).
    R operator()(Args... args) const {
        if (!ops_) {
#if defined(__cpp_exceptions)
            throw std::bad_function_call();
#else
            std::abort();
#endif
        }
        return ops_->invoke(storage_, std::forward<Args>(args)...);
    }

private:
    static constexpr std::size_t kInlineBytes = 3 * sizeof(void*);

    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from); // leaves `from` destroyed
        void (*destroy)(void* storage);
    };

    template <class Fn>
    static constexpr bool fitsInline() {
        return sizeof(Fn) <= kInlineBytes && alignof(Fn) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Fn>;
    }

    template <class Fn>
    static constexpr Ops kInline = {
        [](void* s, Args&&... args) -> R {
            return std::invoke(*static_cast<Fn*>(s), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) Fn(*static_cast<const Fn*>(from)); },
        [](void* to, void* from) {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* s) { static_cast<Fn*>(s)->~Fn(); },
    };

    template <class Fn>
    static constexpr Ops kHeap = {
        [](void* s, Args&&... args) -> R {
            return std::invoke(**static_cast<Fn**>(s), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { *static_cast<Fn**>(to) = new Fn(**static_cast<Fn* const*>(from)); },
        [](void* to, void* from) { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
        [](void* s) { delete *static_cast<Fn**>(s); },
    };

    void reset() noexcept {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

    // Mutable: a const Callable still calls what it holds as non-const, as std::function does.
    alignas(std::max_align_t) mutable unsigned char storage_[kInlineBytes];
    const Ops* ops_ = nullptr;
};

} // namespace sw
