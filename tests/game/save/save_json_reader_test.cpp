/*
 * Feeds good, cut and damaged texts to readSaveJson and checks both halves of its result: the
 * entries it kept in `data` and the list of `problems`. sampleData is the record the good texts
 * must yield; the cutting test writes it out with toSaveJson, reads back one prefix after another
 * and lets expectSubsetOf judge what is left. Damage is expected to cost the entries it touches,
 * while readable ones around it stay and a problem is reported. The tests share no state and need
 * no order.
 */
#include <gtest/gtest.h>

#include "game/save/save_json_reader.h"
#include "game/save/save_json_writer.h"

namespace sw {
namespace {

// AcceptsAnyLayout spells these entries out by hand in two texts, so a change here must be made
// there too. 0.75 has an exact binary form, which keeps the float comparison exact.
GameDataClass sampleData() {
    GameDataClass data;
    data.boolData.set("IsHapticOn", true);
    data.boolData.set("ReviveUsed", false);
    data.floatData.set("FloatVal", 0.75f);
    data.intData.set("TotalCoin", 1234);
    data.intData.set("IntVal", -56);
    data.stringData.set("BoatSelected", "Boat_3");
    data.stringData.set("Note", "line\nbreak \xC3\x9C");
    return data;
}

TEST(SaveJsonReader, AcceptsAnyLayout) {
    const char* compact =
        R"({"boolData":{"IsHapticOn":true,"ReviveUsed":false},"floatData":{"FloatVal":7.5e-1},)"
        R"("intData":{"TotalCoin":1234,"IntVal":-56},)"
        R"("stringData":{"BoatSelected":"Boat_3","Note":"line\nbreak \u00DC"}})";
    // Starts with a byte order mark, holds the same letter as raw UTF-8 and reorders the four
    // members, though not the keys inside them.
    const char* loose =
        "\xEF\xBB\xBF \r\n\t{ \"stringData\" :{ \"BoatSelected\":\"Boat_3\" ,\"Note\":\"line\\nbreak "
        "\xC3\x9C\"},\n\"intData\":{\"TotalCoin\" : 1234 , \"IntVal\":-56},\"floatData\":{\"FloatVal\":"
        "0.75},\"boolData\":{\"IsHapticOn\":true,\"ReviveUsed\":false}\n}\n\n";
    for (const char* text : {compact, loose}) {
        const SaveJsonReadResult read = readSaveJson(text);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(read.problems.empty()) << read.problems.front();
        EXPECT_EQ(read.data, sampleData());
    }
}

// Whatever the damage, every entry that comes back holds the value that was saved.
void expectSubsetOf(const GameDataClass& part, const GameDataClass& whole) {
    // A key that `whole` lacks compares !value with value, which cannot match, so an invented
    // entry fails the test.
    for (const auto& [key, value] : part.boolData)
        EXPECT_EQ(whole.boolData.find(key) ? *whole.boolData.find(key) : !value, value);
    for (const auto& [key, value] : part.floatData)
        EXPECT_EQ(*whole.floatData.find(key), value);
    for (const auto& [key, value] : part.intData)
        EXPECT_EQ(*whole.intData.find(key), value) << key;
    for (const auto& [key, value] : part.stringData)
        EXPECT_EQ(*whole.stringData.find(key), value);
}

TEST(SaveJsonReader, CutAtAnyByteKeepsOnlyCompleteEntries) {
    const GameDataClass data = sampleData();
    const std::string text = toSaveJson(data);
    std::size_t previous = 0;
    // The written text ends in a brace and a newline. The longest prefix is three bytes short, so
    // each one lacks the outer brace and must report a problem; a text of 200 bytes is cut at 0 to
    // 197.
    for (std::size_t length = 0; length + 2 < text.size(); ++length) {
        const SaveJsonReadResult read = readSaveJson(std::string_view(text).substr(0, length));
        EXPECT_FALSE(read.problems.empty()) << length;
        expectSubsetOf(read.data, data);
        const std::size_t count = read.data.boolData.size() + read.data.floatData.size() +
                                  read.data.intData.size() + read.data.stringData.size();
        EXPECT_GE(count, previous) << "a longer prefix never reads less";
        previous = count;
    }
    // "1234" cut to "12" must not pass for 12.
    const SaveJsonReadResult cut = readSaveJson(R"({"intData":{"TotalCoin":12)");
    EXPECT_FALSE(cut.data.intData.contains("TotalCoin"));
}

TEST(SaveJsonReader, DamagedTextsReadWhatIsReadable) {
    const struct {
        const char* name;
        // A std::string because the binary noise begins with a NUL byte, so its length has to be
        // given.
        std::string text;
        std::vector<std::string> boolKeys; // what survives in boolData
        // Compared whole, position included. Columns count from 1: in the bad escape case the q
        // after the backslash is character 26. In the nesting case 27 characters precede the
        // brackets, so column 283 is the 256th bracket.
        std::string firstProblem;
    } cases[] = {
        {"empty file", "", {}, "line 1, column 1: unexpected end of file"},
        {"not JSON", "GameData v2\nIsHapticOn=1\n", {}, "line 1, column 1: the data is not a JSON object"},
        {"JSON but not an object", "[true, false]", {}, "line 1, column 1: the data is not a JSON object"},
        {"binary noise",
         std::string("\0\xFF\x01{", 4),
         {},
         "line 1, column 1: the data is not a JSON object"},
        {"wrong value types",
         R"({"boolData":{"A":1,"B":true,"C":"true","D":null},"floatData":{"F":"x"},"intData":{"I":1.5,"J":3000000000},"stringData":{"S":5}})",
         {"B"},
         "boolData.A: expected true or false"},
        {"members not objects",
         R"({"boolData":[true],"floatData":1,"intData":{},"stringData":{}})",
         {},
         "member \"boolData\" is not an object"},
        {"members missing", R"({"boolData":{"A":true}})", {"A"}, "member \"floatData\" is missing"},
        {"members extra",
         R"({"boolData":{"A":true},"floatData":{},"intData":{},"stringData":{},"cloud":{"x":[1,{}]}})",
         {"A"},
         "unexpected member \"cloud\" was ignored"},
        {"duplicate keys",
         R"({"boolData":{"A":true,"A":false},"floatData":{},"intData":{},"stringData":{}})",
         {"A"},
         "boolData.A: appears twice"},
        {"text after the end",
         R"({"boolData":{"A":true},"floatData":{},"intData":{},"stringData":{}}{})",
         {"A"},
         "line 1, column 68: unexpected text after the end of the data"},
        {"bad escape",
         "{\"boolData\":{\"A\":true,\"B\\q\":true}}",
         {"A"},
         "line 1, column 26: unknown escape \\q"},
        {"a raw control character in a key (a flipped bit)",
         "{\"boolData\":{\"A\":true,\"B\x01\":true,\"C\":true}}",
         {"A", "C"},
         "boolData.B\\u0001: a control character that is not escaped; the entry is dropped"},
        {"a raw line break in a text",
         "{\"boolData\":{\"A\":true},\"stringData\":{\"S\":\"a\nb\"}}",
         {"A"},
         "stringData.S: a control character that is not escaped; the entry is dropped"},
        {"an escaped lone surrogate half",
         R"({"boolData":{"A":true},"stringData":{"S":"\ud800x"}})",
         {"A"},
         "stringData.S: an escaped surrogate half without its partner, read as U+FFFD"},
        {"nested too deeply",
         "{\"boolData\":{\"A\":true},\"x\":" + std::string(100000, '[') + "}",
         {"A"},
         "line 1, column 283: nested too deeply"},
    };
    for (const auto& c : cases) {
        const SaveJsonReadResult read = readSaveJson(c.text);
        ASSERT_FALSE(read.problems.empty()) << c.name;
        EXPECT_EQ(read.problems.front(), c.firstProblem) << c.name;
        std::vector<std::string> keys;
        for (const auto& [key, value] : read.data.boolData)
            keys.push_back(key);
        EXPECT_EQ(keys, c.boolKeys) << c.name;
    }
}

TEST(SaveJsonReader, NumbersOutsideTheirRange) {
    const SaveJsonReadResult read = readSaveJson(
        R"({"floatData":{"big":1e400,"small":-1e-400,"wide":123456789012},"intData":{"max":2147483647,"over":2147483648}})");
    EXPECT_EQ(*read.data.floatData.find("big"), std::numeric_limits<float>::infinity());
    // The sign is not checked, since -0.0f equals 0.0f.
    EXPECT_EQ(*read.data.floatData.find("small"), 0.0f);
    EXPECT_EQ(*read.data.floatData.find("wide"), 123456789012.0f);
    EXPECT_EQ(*read.data.intData.find("max"), 2147483647);
    // One above the largest int: the entry is dropped, not clamped or wrapped to a negative
    // number.
    EXPECT_FALSE(read.data.intData.contains("over"));
}

} // namespace
} // namespace sw
