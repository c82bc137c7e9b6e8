// The portable number text (used where the standard library has no floating-point <charconv>)
// must give exactly the standard library's text and values.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/number_text.h"

using namespace sw;

namespace {

// Shortest text that reads back to the same value. to_chars writes no terminator, so the returned
// end pointer sets the string's length.
template <class T>
std::string standardText(T v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

template <class T>
std::string portableText(T v) {
    char buf[64];
    return std::string(buf, portable::toChars(buf, buf + sizeof buf, v).ptr);
}

// Both readers on the same text: same verdict, same stop, same bits.
template <class T>
::testing::AssertionResult readsAlike(const std::string& text) {
    // Both targets start at 7 so that a refused text, which the standard reader leaves the target
    // untouched for, also shows whether the portable one writes anything on failure.
    T a = T(7), b = T(7);
    const char* first = text.data();
    const char* last = first + text.size();
    const auto ra = std::from_chars(first, last, a);
    const auto rb = portable::fromChars(first, last, b);
    // Comparing bytes tells -0 from 0, which == would not. NaNs may differ in their bits, so any
    // two of them count as equal.
    const bool sameBits = std::memcmp(&a, &b, sizeof(T)) == 0 || (std::isnan(a) && std::isnan(b));
    if (ra.ec == rb.ec && ra.ptr == rb.ptr && sameBits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "'" << text << "': standard ec " << int(ra.ec) << " used " << (ra.ptr - first) << " value " << a
           << ", portable ec " << int(rb.ec) << " used " << (rb.ptr - first) << " value " << b;
}

} // namespace

TEST(NumberText, FloatTextMatchesTheStandardAcrossTheWholeRange) {
    // About a million bit patterns spread over every exponent, both signs, subnormals included.
    int mismatches = 0;
    // The counter is 64 bits wide because a 32-bit one would wrap and never exceed the limit. The
    // odd stride keeps changing the low mantissa bits as well as the exponent.
    for (std::uint64_t bits = 0; bits <= 0xffffffffull; bits += 4093) {
        const float v = std::bit_cast<float>(std::uint32_t(bits));
        if (std::isnan(v)) continue;
        const std::string expected = standardText(v);
        const std::string got = portableText(v);
        // The counter rises only when the texts differ, since && skips the increment otherwise. It
        // counts every mismatch but reports just the first five, which keeps a broken writer from
        // flooding the output.
        if (expected != got && ++mismatches <= 5) {
            ADD_FAILURE() << "float bits " << bits << ": " << expected << " vs " << got;
        }
        // Reading back is sampled at one pattern in 16, and stops once the writer has gone wrong,
        // since its text is then no longer a fair input.
        if (mismatches == 0 && (bits / 4093) % 16 == 0) {
            EXPECT_TRUE(readsAlike<float>(got));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, DoubleTextMatchesTheStandard) {
    // A fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(20261224);
    int mismatches = 0;
    // Even rounds build thousandths from -1000 to 1000: a draw of 1234567 gives 234567 / 1000 =
    // 234.567. The cast to a signed type comes before the subtraction, which would wrap for
    // smaller draws if done unsigned.
    for (int i = 0; i < 300000; ++i) {
        // Random bit patterns (every magnitude) and values like the game's (a few decimals).
        const double v = i % 2 ? std::bit_cast<double>(random())
                               : double(std::int64_t(random() % 2000001) - 1000000) / 1000.0;
        if (std::isnan(v)) continue;
        const std::string expected = standardText(v);
        const std::string got = portableText(v);
        if (expected != got && ++mismatches <= 5) {
            ADD_FAILURE() << "double " << expected << " vs " << got;
        }
        if (i % 8 == 0) {
            EXPECT_TRUE(readsAlike<double>(got));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, EdgeValuesWriteAsTheStandardDoes) {
    // Picked for the places where writers tend to slip: the sign of zero, the switch between fixed
    // and scientific form, 16777216 (2^24), beyond which floats skip integers, and both ends of
    // the range.
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            0.1f,
                            100.0f,
                            1e-4f,
                            123456792.0f,
                            16777216.0f,
                            3e9f,
                            1e21f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : floats)
        EXPECT_EQ(portableText(v), standardText(v)) << v;
    const double doubles[] = {
        0.1, 1e22, 1e23, 5e-324, 123456789012345680.0, std::numeric_limits<double>::max()};
    for (double v : doubles)
        EXPECT_EQ(portableText(v), standardText(v)) << v;
}

TEST(NumberText, ReaderAcceptsAndRefusesWhatTheStandardDoes) {
    // Mixes full reads, partial reads and refusals. "12abc" stops after two characters, "1e" after
    // one because its exponent has no digits, and "0x10" reads just the 0. A leading plus or space
    // is refused.
    const char* texts[] = {
        "1",        "-1",    "1.5",  "1e5",   "1E-5", "1e",           "1e+",   "1.",        ".5",
        ".",        "-",     "",     "+1",    " 1",   "0x10",         "inf",   "-Infinity", "nan",
        "nan(123)", "1e-50", "1e50", "1e-40", "-0",   "3.4028236e38", "12abc", "00012.50"};
    // Each text goes through both widths because the verdict can depend on the type: "1e50" is out
    // of range for a float but an ordinary double.
    for (const char* t : texts) {
        EXPECT_TRUE(readsAlike<float>(t));
        EXPECT_TRUE(readsAlike<double>(t));
    }
}
