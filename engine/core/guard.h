// The frame's guard: runs a piece of the frame and catches what it throws, so a faulty component
// costs an error line, not the game. Kept in a file of its own: where exception handling routes
// every guarded call through a wrapper (the web build), only this file is built with it, and the
// code it guards stays plain.
#pragma once

#include <string>
#include <type_traits>

namespace sw {

// Runs fn(context); false with the exception's message in `error` when it throws.
bool runGuarded(void (*fn)(void*), void* context, std::string& error) noexcept;

template <class F>
bool guarded(F&& f, std::string& error) noexcept {
    return runGuarded([](void* c) { (*static_cast<std::remove_reference_t<F>*>(c))(); }, &f, error);
}

} // namespace sw
