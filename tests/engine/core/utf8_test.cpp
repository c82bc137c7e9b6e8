/*
 * Checks that malformed UTF-8 is detected and repaired, first on the functions themselves and then
 * through the log and the data writer, which must produce valid text from any input.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/data/value.h"

namespace sw {
namespace {

TEST(Utf8, OnlyWellFormedSequencesPassAndTheRestBecomesReplacementCharacters) {
    // Each stray byte becomes its own U+FFFD (EF BF BD), so the cut sequence E2 82 yields two. The
    // split literals stop the compiler from reading the following b as part of the hex escape.
    const struct {
        const char* text;
        bool valid;
        const char* repaired;
    } cases[] = {
        {"plain", true, "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\xA2", true, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\xA2"},
        {"a\xFF"
         "b",
         false,
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},                                 // overlong '/'
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                 // a surrogate half
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // past U+10FFFF
        {"cut \xE2\x82", false, "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
        EXPECT_EQ(toValidUtf8(c.text), c.repaired);
        EXPECT_TRUE(isValidUtf8(toValidUtf8(c.text)));
    }
}

TEST(Utf8, LogLinesAndWrittenDataAreValidWhateverTextTheyQuote) {
    Log log;
    log.error("key \xFF\xFE in file");
    EXPECT_EQ(log.lines().back().text, "key \xEF\xBF\xBD\xEF\xBF\xBD in file");

    DataValue object = DataValue::object();
    // Both key and value hold a bad byte, since either could spoil the written text.
    object.set("na\xFFme", DataValue(std::string("val\xC0ue")));
    const std::string text = object.write(0);
    EXPECT_TRUE(isValidUtf8(text)) << text;
    DataValue back;
    std::string error;
    EXPECT_TRUE(DataValue::parse(text, back, error)) << error;
}

} // namespace
} // namespace sw
