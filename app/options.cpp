/*
 * Turns the argument words into an AppOptions in one pass from left to right, stopping at the
 * first word it cannot take. Flags with a value share a local helper that also moves the loop past
 * that value, and numbers must be used up to their last character. Fields are written as they are
 * read, so after a failure `out` still holds what came before the bad word. A repeated value flag
 * replaces the earlier value, except --canonicalize, whose files add up.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/number_text.h"
#include "game/data/daily_sea_so.h"

namespace sw {

const char* const kUsage =
    "usage: saltwake [--headless] [--data-dir DIR] [--seed N] [--scene NAME] [--seconds S]\n"
    "                [--script FILE] [--autopilot [careful]] [--state-out FILE] [--screenshot FILE]\n"
    "                [--exact-frames] [--ad-fill-rate X] [--audio-out FILE.wav] [--dev]\n"
    "                [--date YYYY-MM-DD] [--screen WxH]\n"
    "       saltwake --canonicalize FILE... (rewrite data files into the one layout)\n";

namespace {
constexpr double kMaxSeconds = 1e6; // over eleven days of play
// Screens from a watch to a wall: larger ones would not fit a GL texture.
constexpr int kMinScreen = 16, kMaxScreen = 8192;

// Splits at the first 'x' and holds both halves to the same check: "1080x1920" gives 1080 and
// 1920, while "1080x" and "1080x1920x2" fail. `out` may be half written on failure, so the caller
// passes a local.
bool parseScreen(const std::string& v, std::pair<int, int>& out) {
    const std::size_t x = v.find('x');
    if (x == std::string::npos) return false;
    const auto whole = [](const char* from, const char* to, int& n) {
        // from_chars skips no leading spaces and stops at the first character that is no digit;
        // comparing r.ptr with the end is what refuses "1080px".
        const auto r = std::from_chars(from, to, n);
        return r.ec == std::errc() && r.ptr == to && n >= kMinScreen && n <= kMaxScreen;
    };
    return whole(v.data(), v.data() + x, out.first) &&
           whole(v.data() + x + 1, v.data() + v.size(), out.second);
}
} // namespace

bool parseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures `i` by reference, so taking a value also steps over it; on failure neither `i`
        // nor `into` changes.
        const auto value = [&](std::string& into) {
            // rfind at position 0 is a starts-with test: "--script --dev" is a missing value, not
            // a script named "--dev". A single dash passes, so "--seconds -5" gets as far as the
            // range check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "saltwake: " + a + " needs a value";
                return false;
            }
            // Empty text in fields such as dataDir and scene means the flag was not given, so an
            // empty value would silently select the default.
            if (args[i + 1].empty()) {
                error = "saltwake: " + a + " needs a value, not an empty text";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autopilot") {
            out.autopilot = true;
            // The mode word is optional: any other next word is left for the next turn of the
            // loop.
            if (i + 1 < args.size() && args[i + 1] == "careful") {
                out.autopilotCareful = true;
                ++i;
            }
        } else if (a == "--dev") {
            out.dev = true;
        } else if (a == "--exact-frames") {
            out.exactFrames = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad flag later in the line still fails.
            out.help = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--date") {
            if (!value(out.date)) return false;
            if (!DailySeaSo::isDay(out.date)) {
                error = "saltwake: --date needs a day written YYYY-MM-DD, not '" + out.date + "'";
                return false;
            }
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--state-out") {
            if (!value(out.stateOut)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--audio-out") {
            if (!value(out.audioOut)) return false;
        } else if (a == "--canonicalize") {
            // The helper makes the first file compulsory; the loop then takes words up to the next
            // one starting with "--". "--canonicalize a b --dev" gives two files and the dev flag.
            std::string file;
            if (!value(file)) return false;
            out.canonicalize.push_back(file);
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                out.canonicalize.push_back(args[++i]);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Being unsigned, this refuses "-1", and a number too large for 64 bits comes back as
            // an error rather than wrapped.
            std::uint64_t n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "saltwake: --seed needs a whole number, not '" + v + "'";
                return false;
            }
            out.seed = n;
            // Tells "--seed 0" from no seed at all, as both leave the number at 0.
            out.seedGiven = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            // Plain decimal only (no spaces, no hex), finite and within a sane run length, so the
            // frame count never overflows.
            double s = 0;
            const auto r = fromChars(v.data(), v.data() + v.size(), s);
            // The finite test is needed beside the range: a NaN compares false with both limits
            // and would pass them.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(s) || s < 0 ||
                s > kMaxSeconds) {
                error = "saltwake: --seconds needs a number of seconds from 0 to " +
                        std::to_string(long(kMaxSeconds)) + ", not '" + v + "'";
                return false;
            }
            out.seconds = s;
        } else if (a == "--screen") {
            if (!value(v)) return false;
            std::pair<int, int> size;
            if (!parseScreen(v, size)) {
                error = "saltwake: --screen needs WIDTHxHEIGHT in pixels, each from " +
                        std::to_string(kMinScreen) + " to " + std::to_string(kMaxScreen) + ", not '" + v +
                        "'";
                return false;
            }
            out.screen = size;
        } else if (a == "--ad-fill-rate") {
            if (!value(v)) return false;
            double rate = 0;
            const auto r = fromChars(v.data(), v.data() + v.size(), rate);
            // Written as a negated "inside the range", so a NaN, for which both comparisons are
            // false, is refused too.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !(rate >= 0 && rate <= 1)) {
                error = "saltwake: --ad-fill-rate needs a number from 0 to 1, not '" + v + "'";
                return false;
            }
            out.adFillRate = float(rate);
        } else {
            // Words without dashes end here as well, since no option stands without a flag.
            error = "saltwake: unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

} // namespace sw
