// Floating-point numbers to and from text, as std::to_chars / std::from_chars do it: the shortest
// text that reads back as the same value, and the strict reader (no leading '+' or space, no hex).
// Standard libraries without floating-point <charconv> (the web compiler's) use the fallback
// below, which gives the same text; the native build keeps the standard one and its tests compare
// the two.
#pragma once

#include <charconv>

namespace sw {

std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

// The portable forms, on the C library's exact printf and strtod (compiled everywhere).
namespace portable {
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
} // namespace portable

} // namespace sw
