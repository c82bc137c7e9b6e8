/*
 * Checks how web addresses are vetted and handed to the system browser, and how haptic pulses are
 * recorded. An address first passes isOpenableAddress; an opener then launches or records it, or
 * refuses it and returns false. Process starting is injected as a function, so no browser runs in
 * these tests. The recording variants keep what they were given in order and can be written out as
 * JSON.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/value.h"
#include "engine/services/services.h"

namespace sw {
namespace {

TEST(BrowserAddress, AcceptsOnlyPlainHttpAndHttpsAddresses) {
    // These cover the edges of what is allowed: a scheme in capitals, a query with a fragment, a
    // percent sign followed by two hex digits, and a bracketed IPv6 host with a port.
    const char* accepted[] = {
        "https://example.com",
        "http://example.com/privacy",
        "HTTPS://Example.com/a/b?x=1&y=2#top",
        "https://example.com/apps/dev?id=123%20456&hl=en",
        "https://[::1]:8080/",
    };
    for (const char* address : accepted)
        EXPECT_TRUE(isOpenableAddress(address)) << address;

    // The entries fall into groups: missing or other schemes, no host, characters with a meaning
    // to a shell or in markup, spaces and line breaks, incomplete percent escapes, and bytes
    // outside ASCII.
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,hi",
        "ftp://example.com",
        "example.com",
        "https://",
        "https:///path",
        "-https://example.com",
        "https://example.com/;rm -rf ~",
        "https://example.com/$(reboot)",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://example.com/a b",
        "https://example.com/'q'",
        "https://example.com/\"q\"",
        "https://example.com/<x>",
        "https://example.com/a\\b",
        "https://example.com/\nsecond",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://exa\xC3\xA9mple.com",
    };
    for (const char* address : refused) {
        // Declared anew for each address, so a reason left from the previous one cannot satisfy
        // the check.
        std::string reason;
        EXPECT_FALSE(isOpenableAddress(address, &reason)) << address;
        EXPECT_NE(reason, "") << address;
    }
}

TEST(SystemBrowserOpener, StartsXdgOpenWithTheAddressAsOneArgument) {
    Log log;
    std::vector<std::vector<std::string>> launched;
    // Stands in for process starting: it keeps the arguments and reports success.
    SystemBrowserOpener opener(log, [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    EXPECT_TRUE(opener.open("https://example.com/privacy?lang=en&x=1"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    ASSERT_EQ(launched.size(), 1u);
    // The ampersand stays inside one argument. The address is passed as a list element and not as
    // part of a command line, so nothing splits it.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/privacy?lang=en&x=1"}));
    ASSERT_EQ(log.lines().size(), 2u);
    // The refused address never reached the launcher but left the second log line, as a warning.
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
}

TEST(SystemBrowserOpener, ALauncherFailureIsALogLine) {
    Log log;
    SystemBrowserOpener opener(log, [](const std::vector<std::string>&) { return false; });
    // The address itself is acceptable, so the false result comes from the launcher and is passed
    // on to the caller.
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SystemProcessLauncher, ReportsAProgramThatDoesNotExist) {
    // Runs no browser: the program name cannot be found on any PATH.
    EXPECT_FALSE(systemProcessLauncher()({"saltwake-no-such-program-for-tests"}));
    // The counterpart: "true" is a standard Unix command that exits at once, so starting it must
    // be reported as a success.
    EXPECT_TRUE(systemProcessLauncher()({"true"}));
}

TEST(RecordingBrowserOpener, RecordsAcceptedAddressesOnly) {
    Log log;
    RecordingBrowserOpener opener(log);
    EXPECT_TRUE(opener.open("https://example.com/terms"));
    EXPECT_FALSE(opener.open("javascript:alert(1)"));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.com/terms"}));
    EXPECT_EQ(openedAddressesValue(opener.opened()).write(0), R"(["https://example.com/terms"])");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Haptics, RecordingKeepsOrderAndForwards) {
    Log log;
    LoggedHaptics desktop(log);
    // The recorder wraps another haptics object and passes each pulse on, so recording does not
    // silence the desktop log.
    RecordingHaptics haptics(&desktop);
    haptics.heavy();
    haptics.light();
    EXPECT_EQ(haptics.names(), (std::vector<std::string>{"heavy", "light"}));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "Haptic pulse: heavy");
    EXPECT_EQ(hapticsRecordsValue(haptics.pulses()).write(0), R"(["heavy","light"])");
}

} // namespace
} // namespace sw
