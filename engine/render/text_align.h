// How text sits in its box.
#pragma once

#include <cstdint>

namespace sw {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

} // namespace sw
