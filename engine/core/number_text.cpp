/*
 * Turns floats and doubles into text and back, working on character ranges rather than terminated
 * strings. write() deals with the sign and the special values, asks shortest() for the digits,
 * lays them out in fixed and scientific form, and lets put() copy out the shorter one. read()
 * finds the end of the number by hand, then gives a terminated copy of it to the C library. The
 * functions outside portable forward to the standard library where it supports this, and to
 * portable otherwise.
 */
#include "engine/core/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace sw {

namespace portable {

namespace {

// Floats go through strtof so that the text is rounded once; rounding to double and then narrowing
// could land on a neighbouring float.
template <class T>
T parseC(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// When the text does not fit, nothing is written and last is returned with the error. No
// terminating zero is added on success.
std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The digits and decimal exponent of a "%.*e" text ("d.ddde+XX"): value = 0.d1d2... x 10^(exp+1).
struct Decimal {
    std::string digits;
    int exponent = 0; // of the first digit
};

// "1.25e+01" gives the digits "125" and exponent 1; the point is skipped because only digits are
// collected.
Decimal splitScientific(const char* text) {
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

std::string scientificText(const Decimal& d) {
    std::string s(1, d.digits[0]);
    if (d.digits.size() > 1) s += '.' + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

// The next P-digit decimal above d (carrying into a new leading digit).
Decimal stepUp(Decimal d) {
    // Trailing nines become zeros until a digit can take the carry: "129" becomes "130".
    int i = int(d.digits.size()) - 1;
    while (i >= 0 && d.digits[std::size_t(i)] == '9')
        d.digits[std::size_t(i--)] = '0';
    // Every digit was a nine. "99" with exponent 1 is now "00"; it becomes "100", drops its last
    // zero and ends as "10" with exponent 2, so 99 has stepped to 100 at the same digit count.
    if (i < 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    } else {
        ++d.digits[std::size_t(i)];
    }
    return d;
}

template <class T>
bool readsBack(const Decimal& d, T value) {
    return parseC<T>(scientificText(d).c_str()) == value;
}

// Fewest significant digits that read back; of those, the nearest (printf rounds to nearest, and
// only next to a power of two can the step above be the one inside the rounding interval).
template <class T>
Decimal shortest(T value) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char buf[64];
    // Counting up from one digit makes the first hit the shortest, with no trailing zeros to
    // strip: 0.1f is done at "1". max_digits10 digits identify any value of T, so that last length
    // needs no check.
    for (int digits = 1; digits < kMaxDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(value));
        const Decimal nearest = splitScientific(buf);
        if (readsBack(nearest, value)) return nearest;
        const Decimal above = stepUp(nearest);
        if (readsBack(above, value)) return above;
    }
    std::snprintf(buf, sizeof buf, "%.*e", kMaxDigits - 1, double(value));
    return splitScientific(buf);
}

std::string fixedText(const Decimal& d, double value) {
    const int n = int(d.digits.size());
    // The last digit stands at the units or higher: "12" with exponent 3 is 1200.
    if (d.exponent >= n - 1) {
        // A whole number: every digit of the exact value (as the standard writer does).
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    // "5" with exponent -2 gets one zero after the point: 0.05.
    if (d.exponent < 0) return "0." + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
    // "125" with exponent 1 splits into "12" and "5": 12.5.
    return d.digits.substr(0, std::size_t(d.exponent + 1)) + '.' +
           d.digits.substr(std::size_t(d.exponent + 1));
}

template <class T>
std::to_chars_result write(char* first, char* last, T value) {
    // signbit also sees the sign of a negative zero, written "-0", and of a NaN.
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return put(first, last, sign + "nan");
    if (std::isinf(value)) return put(first, last, sign + "inf");
    if (value == 0) return put(first, last, sign + "0");
    const T magnitude = std::fabs(value);
    const Decimal d = shortest(magnitude);
    const std::string fixed = fixedText(d, double(magnitude));
    const std::string scientific = scientificText(d);
    // Fixed wins a tie: 10000 is as long as 1e+04 and stays, while 100000 becomes 1e+05.
    return put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Setting bit 0x20 lowers ASCII letters, so word must be in lower case. A range that ends early
// does not match.
bool startsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// value is assigned only on success. The returned pointer is first when there is no number, and
// the end of the number when it is out of range.
template <class T>
std::from_chars_result read(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (startsWithNoCase(p, last, "inf")) {
        p += startsWithNoCase(p, last, "infinity") ? 8 : 3;
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return {p, std::errc()};
    }
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        // The suffix counts only with its closing parenthesis: "nan(ab" stops right after "nan".
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return {p, std::errc()};
    }
    const char* digitsStart = p;
    bool anyDigit = false;
    bool nonZero = false;
    while (p != last && isDigit(*p))
        anyDigit = true, nonZero |= *p != '0', ++p;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p))
            anyDigit = true, nonZero |= *p != '0', ++p;
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (!anyDigit) return {first, std::errc::invalid_argument};
    // The exponent is consumed only if a digit follows: "2e+" reads as 2 and leaves "e+".
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q))
                ++q;
            p = q;
        }
    }
    // The C functions need a terminator, which the range may lack. Copying only the scanned part
    // also keeps them from accepting more, such as hex: "0x10" reads as 0 and stops at the x.
    const std::string text = (negative ? "-" : "") + std::string(digitsStart, p);
    errno = 0;
    const T parsed = parseC<T>(text.c_str());
    const bool overflow = std::isinf(parsed);
    // nonZero tells a number too small for T, such as "1e-999", from a real zero such as "0e5".
    const bool underflow = parsed == 0 && nonZero;
    if (overflow || underflow) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc()};
}

} // namespace

std::to_chars_result toChars(char* first, char* last, float value) {
    return write(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return write(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return read(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return read(first, last, value);
}

} // namespace portable

#if defined(__cpp_lib_to_chars)
std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result toChars(char* first, char* last, float value) {
    return portable::toChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return portable::toChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return portable::fromChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return portable::fromChars(first, last, value);
}
#endif

} // namespace sw
