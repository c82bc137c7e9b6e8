// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sw {

struct AppOptions {
    bool headless = false;
    std::string dataDir;    // empty: the platform's per-user folder
    std::uint64_t seed = 0; // 0: from the clock (window builds) or 1 (headless)
    bool seedGiven = false;
    std::string scene; // empty: the start scene
    std::optional<double> seconds;
    // The simulated ad network's chance that a load fills, 0 to 1 (unset: the network's default).
    std::optional<float> adFillRate;
    std::string script;
    // The screen in pixels: the headless phone (default 1080 x 1920), or a window's size.
    std::optional<std::pair<int, int>> screen;
    bool autopilot = false;
    // --autopilot careful: the bot that steers from what it sees (else random drags).
    bool autopilotCareful = false;
    // The day of the daily sea, YYYY-MM-DD (empty: the local date).
    std::string date;
    // The designer tools (the Day/Night buttons, the log panel's tab) are shown.
    bool dev = false;
    // Window and web builds: every frame takes exactly 1/60 s of game time, whatever the display's
    // pace (browser tests step the game by frames, not by the clock).
    bool exactFrames = false;
    std::string stateOut;
    std::string screenshot;
    // The run's sound, mixed offline frame by frame (instead of a device) and written here as a
    // WAVE file at exit.
    std::string audioOut;
    bool help = false;
    // WorldConfig::frameShortcuts (no flag: only the frame benchmark turns them off).
    bool frameShortcuts = true;
    // Data files to rewrite into the canonical layout (then exit without starting the game).
    std::vector<std::string> canonicalize;
};

// Parses argv; on a bad flag returns false with a one-line message.
bool parseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);

extern const char* const kUsage;

} // namespace sw
