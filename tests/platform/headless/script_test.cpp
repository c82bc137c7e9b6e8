/*
 * Checks the parser that turns JSON lines into timed script events, and the player that later
 * hands those events to a target. The first two tests stop at the parser: one reads back the
 * fields of a good script, the other matches the error text of bad ones. The last test runs parsed
 * events through the player with a recording target, so it covers the whole path from text to
 * calls and reported problems. Line numbers in the text travel with the events and come back in
 * the problem messages.
 */
#include <gtest/gtest.h>

#include "platform/headless/script.h"

using namespace sw;

TEST(Script, ParsesEveryKindOfLine) {
    // Equal times on neighbouring lines are accepted, as with the two events at 2.0; only a time
    // that goes back is an error.
    const std::string text = R"({"t":1.0,"touch":"began","x":540,"y":960}
{"t":1.5,"touch":"moved","x":600,"y":960,"finger":1}

{"t":2.0,"mouse":"down","x":1,"y":2}
{"t":2.0,"press":"PlayButton"}
{"t":3.0,"axis":"Horizontal","value":-1}
{"t":4.0,"call":"PlayerHealth.TakeDamage","args":[1000]}
{"t":4.0,"call":"Menu/Panel.Close"}
{"t":5.0,"ad":"finish"}
)";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseScript(text, events, error)) << error;
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter vector.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[1].finger, 1);
    EXPECT_EQ(events[2].line, 4);
    EXPECT_EQ(events[3].action, "PlayButton");
    EXPECT_EQ(events[4].value, -1.0f);
    EXPECT_EQ(events[5].kind, ScriptEvent::Kind::Call);
    EXPECT_EQ(events[5].action, "PlayerHealth");
    EXPECT_EQ(events[5].operation, "TakeDamage");
    // The event keeps the whole args array; the player later passes on just the element inside it.
    EXPECT_EQ(events[5].args.write(0), "[1000]");
    EXPECT_EQ(events[6].action, "Menu/Panel");
    EXPECT_EQ(events[6].args.size(), 0u);
    EXPECT_EQ(events[7].kind, ScriptEvent::Kind::Ad);
    EXPECT_EQ(events[7].action, "finish");
}

TEST(Script, BadLinesNameTheirLineNumber) {
    // The object and the args array take levels 1 and 2, and the prefix is 28 characters long.
    // Level 256 is therefore reached at column 282, and the bracket at column 283 is the one
    // refused.
    const std::string deep = "{\"t\":1,\"call\":\"A.B\",\"args\":[" + std::string(100000, '[') + "]}";
    const std::pair<std::string, const char*> cases[] = {
        {deep, "line 1: not valid JSON at line 1, column 283: nested deeper than 256 levels"},
        {"{\"t\":1,\"press\":\"A\",\"x\":1}", "line 1: unknown member \"x\""},
        {"{\"t\":1,\"press\":\"A\",\"touch\":\"began\"}", "unknown member \"press\""},
        {"{\"t\":1,\"t\":9,\"press\":\"A\"}", "\"t\" appears twice"},
        {"{\"t\":1,\"touch\":\"began\",\"x\":1e300,\"y\":1}", "\"x\" must be a number from -100000"},
        {"{\"t\":1,\"mouse\":\"down\",\"x\":1,\"y\":-1e39}", "\"y\" must be a number"},
        {"{\"t\":1,\"axis\":\"Horizontal\",\"value\":1e9}", "\"value\" must be a number from -1000"},
        {"{\"t\":1e300,\"press\":\"A\"}", "at most 1000000"},
        {"{\"t\":1,\"touch\":\"began\",\"x\":1,\"y\":1}\nnot json", "line 2"},
        {"{\"touch\":\"began\",\"x\":1,\"y\":1}", "line 1: needs \"t\""},
        {"{\"t\":1,\"touch\":\"wiggle\",\"x\":1,\"y\":1}", "line 1: \"touch\" must be"},
        {"{\"t\":1,\"touch\":\"began\",\"y\":1}", "needs \"x\""},
        {"{\"t\":2,\"press\":\"A\"}\n{\"t\":1,\"press\":\"B\"}", "line 2: \"t\" goes back"},
        {"{\"t\":1,\"jump\":true}", "needs one of"},
        {"{\"t\":1,\"axis\":\"Horizontal\"}", "needs \"value\""},
        {"{\"t\":1,\"call\":\"NoOperation\"}", "\"call\" must be \"Name.Operation\""},
        {"{\"t\":1,\"call\":\"Name.\"}", "\"call\" must be"},
        {"{\"t\":1,\"call\":\"A.B\",\"args\":[1,2]}", "at most one value"},
        {"{\"t\":1,\"ad\":\"skip\"}", "\"ad\" must be finish or close"},
        {"{\"t\":1,\"ad\":\"close\",\"x\":1}", "unknown member \"x\""},
    };
    // Each expected text is searched for as a substring, so a case may give just the telling part
    // of the message.
    for (const auto& [text, expected] : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        // The cut to 80 characters keeps the 100,000 brackets of the deep case out of a failure
        // message.
        EXPECT_FALSE(parseScript(text, events, error)) << text.substr(0, 80);
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(Script, PlayerFeedsEventsWhenTheirTimeComes) {
    // Records what the player delivers. A press is answered but not recorded, while call and ad
    // record first and then return a problem text, where empty means success.
    struct Target : ScriptTarget {
        std::vector<std::string> seen;
        void touch(int f, const std::string& p, float, float) override {
            seen.push_back("touch" + std::to_string(f) + p);
        }
        void mouse(const std::string& a, float, float) override { seen.push_back("mouse" + a); }
        bool press(const std::string& n) override { return n == "Known"; }
        void axis(const std::string& n, float) override { seen.push_back(n); }
        std::string call(const std::string& n, const std::string& op, const DataValue* arg) override {
            seen.push_back(n + "." + op + (arg ? arg->write(0) : ""));
            return n == "Known" ? "" : "no such thing";
        }
        std::string ad(const std::string& a) override {
            seen.push_back("ad" + a);
            return a == "close" ? "no ad on show" : "";
        }
    } target;
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        parseScript("{\"t\":0.5,\"touch\":\"began\",\"x\":1,\"y\":1}\n{\"t\":1,\"press\":\"Missing\"}\n"
                    "{\"t\":1,\"mouse\":\"up\",\"x\":1,\"y\":1}\n"
                    "{\"t\":1,\"call\":\"Known.Op\",\"args\":[2]}\n{\"t\":1,\"call\":\"Gone.Op\"}\n"
                    "{\"t\":1,\"ad\":\"finish\"}\n{\"t\":1,\"ad\":\"close\"}",
                    events, error));
    ScriptPlayer player(events);
    EXPECT_TRUE(player.feed(0.4, target).empty());
    EXPECT_TRUE(target.seen.empty());
    // An event is due when the time equals its own, not only once it has passed.
    player.feed(0.5, target);
    EXPECT_EQ(target.seen, std::vector<std::string>{"touch0began"});
    // The touch is not delivered again, and the six events at 1.0 all go out in script order, with
    // failures not stopping later ones.
    const auto problems = player.feed(1.0, target);
    EXPECT_EQ(target.seen, (std::vector<std::string>{"touch0began", "mouseup", "Known.Op2", "Gone.Op",
                                                     "adfinish", "adclose"}));
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_FALSE(problems[0].error);
    EXPECT_NE(problems[0].text.find("Script line 2: no active button named 'Missing'"), std::string::npos);
    EXPECT_TRUE(problems[1].error);
    EXPECT_EQ(problems[1].text, "Script line 5: no such thing");
    EXPECT_FALSE(problems[2].error) << "an ad line with nothing on show is a warning";
    EXPECT_EQ(problems[2].text, "Script line 7: no ad on show");
    // Only the failed call counts; the missing button and the ad with nothing on show are
    // warnings.
    EXPECT_EQ(player.errorCount(), 1);
    EXPECT_TRUE(player.finished());
}
