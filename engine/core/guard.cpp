/*
 * Turns a std::exception from fn into its text; error stays untouched when fn succeeds.
 */
#include "engine/core/guard.h"

#include <exception>

namespace sw {

bool runGuarded(void (*fn)(void*), void* context, std::string& error) noexcept {
    try {
        fn(context);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace sw
