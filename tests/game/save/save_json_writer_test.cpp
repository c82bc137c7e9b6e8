/*
 * Pins the exact text the writer produces, then checks that the reader gets the same data back
 * from it. Whole records go through toSaveJson, while the float and string rules are tested
 * directly on the functions that append one value to a string. The layout checks compare complete
 * texts, so a change to indentation, order or number format fails here even if the result is still
 * readable. The closing tests write and reread awkward keys and extreme floats, and treat NaN
 * separately because it never equals itself.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/save/save_json_reader.h"
#include "game/save/save_json_writer.h"
#include "tests/game/save/save_test_support.h"

namespace sw {
namespace {

TEST(SaveJsonWriter, FirstMainMenuStartWritesTheKnownFile) {
    GameDataClass data;
    data.boolData.set("IsHapticOn", true);
    data.boolData.set("IsSoundOn", true);
    data.boolData.set("IsMusicOn", true);
    data.boolData.set("Boat_1BoatBought", true);
    data.boolData.set("ReviveUsed", false);
    EXPECT_EQ(toSaveJson(data), test::kFirstStartSaveFile);
}

TEST(SaveJsonWriter, EveryKindInItsMapInFirstAddedOrder) {
    GameDataClass data;
    data.intData.set("TotalCoin", 120);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not be an int expression.
    data.intData.set("Low", -2147483647 - 1);
    data.intData.set("TotalCoin", 7); // a replaced value keeps its place
    data.floatData.set("FloatVal", 0.25f);
    data.stringData.set("BoatSelected", "Boat_3");
    // The ints were set first, yet the output puts the bool map first: the order of the four maps
    // is fixed, and only the entries inside a map follow the order of adding. A map without
    // entries is still written, with a blank line between its braces.
    EXPECT_EQ(toSaveJson(data), "{\n"
                                "    \"boolData\": {\n"
                                "\n"
                                "    },\n"
                                "    \"floatData\": {\n"
                                "        \"FloatVal\": 0.25\n"
                                "    },\n"
                                "    \"intData\": {\n"
                                "        \"TotalCoin\": 7,\n"
                                "        \"Low\": -2147483648\n"
                                "    },\n"
                                "    \"stringData\": {\n"
                                "        \"BoatSelected\": \"Boat_3\"\n"
                                "    }\n"
                                "}\n");
}

// A float gets the fewest digits that still read back as the same value, so 0.1f becomes 0.1.
// Whole numbers written without an exponent get ".0", so 3 becomes 3.0, while 1e+20 stays as it
// is. JSON has no infinity, so 1e+39 is written, which lies above the largest float of about
// 3.4e38 and reads back as infinity.
TEST(SaveJsonWriter, FloatText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {3.0f, "3.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {-1.5f, "-1.5"},
        {16777216.0f, "16777216.0"},
        {1e20f, "1e+20"},
        {1.17549435e-38f, "1.1754944e-38"},
        {3.4028235e38f, "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "1e+39"},
        {-std::numeric_limits<float>::infinity(), "-1e+39"},
    };
    for (const auto& c : cases) {
        std::string out;
        appendJsonFloat(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(SaveJsonWriter, TextEscapes) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"\"q\" \\ /", R"("\"q\" \\ /")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\a", R"("\a")"},
        {std::string("a\0b", 3), R"("a\0b")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"\xC3\x9C", R"("\u00dc")"},                 // U+00DC
        {"\xE2\x82\xAC", R"("\u20ac")"},             // U+20AC
        {"\xF0\x9F\x9A\xA2", R"("\ud83d\udea2")"},   // U+1F6A2, two halves
        {"\xFF", R"("\ufffd")"},                     // not UTF-8
        {"\xC3", R"("\ufffd")"},                     // cut short
        {"\xC0\xAF", R"("\ufffd\ufffd")"},           // overlong form
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"}, // an encoded surrogate
    };
    for (const auto& c : cases) {
        std::string out;
        appendJsonString(out, c.text);
        EXPECT_EQ(out, c.json);
    }
}

// The lengths 1 to 20 with each position inside them would expose a scan that handles blocks of 8
// or 16 bytes but misses a byte at a block's edge or in the remainder. The bytes sit on the
// borders of the rules: 0x1f is escaped and the space is not, 0x7f passes and 0x80 is replaced.
TEST(SaveJsonWriter, AnEscapeIsFoundAtAnyPlaceInLongText) {
    const std::pair<char, const char*> specials[] = {
        {'"', "\\\""},       {'\\', "\\\\"},      {'\x1f', "\\u001f"}, {'\0', "\\0"},
        {'\x80', "\\ufffd"}, {'\xff', "\\ufffd"}, {'\x7f', "\x7f"},    {' ', " "}};
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            for (const auto& [byte, escaped] : specials) {
                std::string text(length, 'k');
                text[at] = byte;
                std::string out;
                appendJsonString(out, text);
                std::string expected(1, '"');
                // For length 3 and position 1 with a quote, this builds an opening quote, k, the
                // escaped quote, k and a closing quote.
                expected.append(at, 'k').append(escaped).append(length - at - 1, 'k').push_back('"');
                EXPECT_EQ(out, expected) << length << " " << at;
            }
        }
    }
}

TEST(SaveJsonWriter, KeysAndValuesOfEveryKindReadBackUnchanged) {
    GameDataClass data;
    const std::string awkward[] = {"",
                                   "\"",
                                   "\\",
                                   "\b\f\n\r\t\a",
                                   std::string("\0x\0", 3),
                                   "\x01",
                                   "\xC3\x9C\xE2\x82\xAC",
                                   "\xF0\x9F\x9A\xA2 boat",
                                   "}\n,{"};
    // Each text serves as a key in all four maps, and inside a value as well. The empty key,
    // embedded zero bytes and text that looks like JSON punctuation must not confuse the reader
    // about where an entry ends.
    for (const auto& text : awkward) {
        data.boolData.set(text, true);
        data.floatData.set(text, -123.456f);
        data.intData.set(text, 42);
        data.stringData.set(text, "<" + text + ">");
    }
    const std::pair<const char*, float> floats[] = {
        {"tenth", 0.1f},        {"tiniest", 1e-45f},     {"largest", 3.4028235e38f},
        {"third", 1.0f / 3.0f}, {"negativeZero", -0.0f}, {"huge", 1e20f}};
    for (const auto& [name, f] : floats)
        data.floatData.set(name, f);
    data.floatData.set("inf", std::numeric_limits<float>::infinity());
    data.floatData.set("-inf", -std::numeric_limits<float>::infinity());

    const SaveJsonReadResult back = readSaveJson(toSaveJson(data));
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    EXPECT_EQ(back.data, data);
    // The record comparison above cannot see a lost minus sign, because -0.0 equals 0.0, so the
    // sign bit is checked on its own.
    EXPECT_TRUE(std::signbit(*back.data.floatData.find("negativeZero")));
}

// NaN is written as null, and the reader takes null in floatData as NaN without reporting a
// problem. The int after it shows that reading continues normally.
TEST(SaveJsonWriter, NotANumberStaysReadable) {
    GameDataClass data;
    data.floatData.set("nan", std::numeric_limits<float>::quiet_NaN());
    data.intData.set("after", 5);
    const SaveJsonReadResult back = readSaveJson(toSaveJson(data));
    EXPECT_TRUE(back.problems.empty());
    EXPECT_TRUE(std::isnan(*back.data.floatData.find("nan")));
    EXPECT_EQ(*back.data.intData.find("after"), 5);
}

} // namespace
} // namespace sw
