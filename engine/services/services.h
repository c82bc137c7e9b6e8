// Platform services the game reaches through small interfaces, each with a real backend and a
// recording fake for tests and headless runs.
//
// Index
//   1. Haptics: light and heavy pulses
//   2. Data folder: where per-user files live
//   3. Preference store: a few named integers kept across runs
//   4. Browser opener: opens http/https addresses in the system browser
//   5. Ad network: interstitial, rewarded and rewarded-interstitial ads and a banner, simulated
//   6. App focus: whether the player is looking at the game
//
// None of these throws: a missing device, an unwritable folder or a refused address is a log line
// and the game carries on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace sw {

class DataValue;
class Log;

// ---------------------------------------------------------------------------------------------
// 1. Haptics
// ---------------------------------------------------------------------------------------------

enum class HapticPulse { Light, Heavy };
std::string_view hapticPulseName(HapticPulse pulse); // "light" or "heavy"

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void pulse(HapticPulse pulse) = 0;
    void light() { pulse(HapticPulse::Light); }
    void heavy() { pulse(HapticPulse::Heavy); }
};

// Desktop: there is no motor, so each pulse is an info line in the log.
class LoggedHaptics final : public Haptics {
public:
    explicit LoggedHaptics(Log& log) : log_(log) {}
    void pulse(HapticPulse pulse) override;

private:
    Log& log_;
};

// Remembers every pulse in order; passes it on to `forward` when given (so a desktop run can
// both log and list its pulses).
class RecordingHaptics final : public Haptics {
public:
    explicit RecordingHaptics(Haptics* forward = nullptr) : forward_(forward) {}
    void pulse(HapticPulse pulse) override;
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    std::vector<std::string> names() const; // "light" / "heavy", as the snapshot lists them
    void clear() { pulses_.clear(); }

private:
    Haptics* forward_;
    std::vector<HapticPulse> pulses_;
};

// ---------------------------------------------------------------------------------------------
// 2. Data folder
// ---------------------------------------------------------------------------------------------

// Reads one environment variable; empty optional when unset. Injected so tests never read the
// real environment.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvironmentLookup processEnvironment();

// Where the per-user data lives, in order of preference: the `--data-dir` value when not empty;
// $XDG_DATA_HOME/saltwake when that is an absolute path; $HOME/.local/share/saltwake; and, with no
// home at all, "saltwake-data" in the working folder.
std::filesystem::path resolveDataFolder(std::string_view dataDirArgument,
                                        const EnvironmentLookup& environment);

// Makes the entries of a folder (new names, renames) durable: fsync on the folder. Best effort.
using FolderSync = std::function<void(const std::filesystem::path& folder)>;
void syncFolderOnDisk(const std::filesystem::path& folder);

// The per-user data folder. It is created the first time a file is about to be written in it; a
// folder that cannot be created is one error line and writes are then skipped. Each folder it
// creates is synced in its parent, so a power loss cannot take the folder (and the first save in
// it) away.
class DataFolder {
public:
    DataFolder(std::filesystem::path path, Log& log);

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(std::string_view name) const { return path_ / name; }
    // Creates the folder if needed; false (logged once) when it cannot be created.
    bool ensureExists();

    // How folders are synced (tests record it); by default syncFolderOnDisk.
    void setFolderSync(FolderSync sync) { sync_ = std::move(sync); }
    const FolderSync& folderSync() const { return sync_; }

private:
    std::filesystem::path path_;
    Log& log_;
    FolderSync sync_ = syncFolderOnDisk;
    bool exists_ = false;
    bool reported_ = false;
};

// Writes `bytes` to `target` so that a reader sees either the old file or the new one, never a
// part: the bytes go to a temporary file beside it, are flushed to disk, the temporary file is
// renamed over the target and the folder is synced. The new file keeps the permissions of the one
// it replaces. On failure the target is untouched, the temporary file is removed and `error` says
// why.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                         const FolderSync& sync = syncFolderOnDisk);

// Creates the temporary file a writer fills before renaming it over the file it replaces: always
// a new, empty regular file, opened for writing. Whatever a stale or planted entry at the name is
// (a leftover, a FIFO, a link) it is removed first (a link itself, never its target); only a
// folder is refused. The open never follows a link and never blocks. Returns the descriptor, or
// -1 with `error` set.
int createTemporaryFile(const std::filesystem::path& path, std::error_code& error, unsigned mode = 0644);

// Reads a whole regular file of at most maxBytes. Anything else at the path (a FIFO, a device, a
// folder) is refused without ever blocking on it. False with `error` set when it cannot be read;
// `missing` tells a file that is simply not there.
bool readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                     std::string& error, bool& missing);

// ---------------------------------------------------------------------------------------------
// 3. Preference store
// ---------------------------------------------------------------------------------------------

// A small persistent store of integers by name (the privacy consent flag and the like).
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
};

// Kept in memory only; remembers every write for tests ("set Key=1", "delete Key").
class MemoryPreferenceStore final : public PreferenceStore {
public:
    int getInt(std::string_view key, int fallback = 0) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    const std::vector<std::string>& writes() const { return writes_; }

private:
    std::map<std::string, int, std::less<>> values_;
    std::vector<std::string> writes_;
};

// Persisted as the text file "preferences.txt" in the data folder, one `key=value` line per entry
// (keys escape '%', '=' and line breaks as %XX), rewritten atomically after every change. A
// missing file is an empty store; a line that does not read is a warning naming the file and the
// line, and is skipped. A failed write is an error line; the value still holds for this run.
class FilePreferenceStore final : public PreferenceStore {
public:
    FilePreferenceStore(DataFolder& folder, Log& log);

    int getInt(std::string_view key, int fallback = 0) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;

    static constexpr std::string_view kFileName = "preferences.txt";

private:
    void load();
    void save();

    DataFolder& folder_;
    Log& log_;
    std::map<std::string, int, std::less<>> values_;
};

// ---------------------------------------------------------------------------------------------
// 4. Browser opener
// ---------------------------------------------------------------------------------------------

// Whether `address` may be handed to the system browser: an http or https address with a host,
// made only of the characters addresses use (letters, digits and - . _ ~ : / ? # [ ] @ ! & + = , %
// with % followed by two hex digits). Everything else (other schemes such as file: or
// javascript:, spaces, quotes, control characters, shell characters like ; | $ ` < > \ ( ) * ')
// is refused; `reason` then says why.
bool isOpenableAddress(std::string_view address, std::string* reason = nullptr);

class BrowserOpener {
public:
    virtual ~BrowserOpener() = default;
    // True when the address was accepted and handed on; a refused address is a warning line.
    virtual bool open(std::string_view address) = 0;
};

// Starts a program with these arguments, without a shell; true when it was started.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& argv)>;
// The real launcher: fork and execvp, detached so no child is left to reap.
ProcessLauncher systemProcessLauncher();

// Desktop: checks the address, then runs `xdg-open ADDRESS` through the launcher.
class SystemBrowserOpener final : public BrowserOpener {
public:
    explicit SystemBrowserOpener(Log& log, ProcessLauncher launcher = systemProcessLauncher());
    bool open(std::string_view address) override;

private:
    Log& log_;
    ProcessLauncher launcher_;
};

// Checks the address like the real opener and records the accepted ones; passes them on to
// `forward` when given.
class RecordingBrowserOpener final : public BrowserOpener {
public:
    explicit RecordingBrowserOpener(Log& log, BrowserOpener* forward = nullptr)
        : log_(log), forward_(forward) {}
    bool open(std::string_view address) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    Log& log_;
    BrowserOpener* forward_;
    std::vector<std::string> opened_;
};

// ---------------------------------------------------------------------------------------------
// 5. Ad network
// ---------------------------------------------------------------------------------------------

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, Banner };
std::string_view adKindName(AdKind kind); // "interstitial", "rewarded", "rewardedInterstitial", "banner"

enum class AdErrorCode {
    NoFill,
    Timeout,
    NetworkError,
    ServerError,
    NotInitialized,
    NotReady,
    AlreadyShowing,
    DisplayFailed
};
// The code's name as written in logs ("NoFill", "Timeout", ...).
std::string_view adErrorCodeName(AdErrorCode code);

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct AdInfo {
    std::string adUnitId;
    std::string network; // which network filled the ad
    double revenue = 0;  // what the impression earned, in dollars
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

// The callbacks of one ad kind. Unset ones are skipped. The network calls them only from its
// update(), that is on the main loop, never from inside the call that caused them.
struct AdCallbacks {
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> displayed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> hidden;
    std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> rewardReceived;
    std::function<void(const std::string& adUnitId, const AdInfo&)> revenuePaid;
};

// What a renderer needs to draw a full-screen ad in progress.
struct AdOverlay {
    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    float elapsed = 0;  // seconds shown so far
    float duration = 0; // seconds until it has been watched to the end
    float progress() const { return duration > 0 ? clamp(elapsed / duration, 0.0f, 1.0f) : 0.0f; }
    bool rewarded() const { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }
};

struct BannerState {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    Color background{0, 0, 0, 0};
    bool loaded = false;
    bool visible = false;
};

// One call the game made, or one callback delivered, as the snapshot lists them. Calls are named
// after the operation ("initialize", "loadRewarded", "showInterstitial", "createBanner", ...);
// delivered callbacks start with "on" ("onLoaded", "onLoadFailed", "onRewardReceived", ...) and
// carry the error code name or the kind in `detail`.
struct AdRecord {
    std::string call;
    std::string unit;
    std::string detail;
};

// The ad-mediation interface the game's ads manager talks to.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Initialisation: set the key, register the handler, then initialise; the handler runs once.
    virtual void setSdkKey(std::string key) = 0;
    virtual void setInitializedCallback(std::function<void()> handler) = 0;
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual void showMediationDebugger() = 0;

    // Full-screen kinds (interstitial, rewarded, rewarded interstitial).
    virtual void setCallbacks(AdKind kind, AdCallbacks callbacks) = 0;
    // A load ends in a loaded or load-failed callback; loading what is loading or showing does
    // nothing, loading what is ready calls back loaded again.
    virtual void loadAd(AdKind kind, std::string_view adUnitId) = 0;
    // True when a loaded ad of that unit can be shown now (not while any full-screen ad shows).
    virtual bool isReady(AdKind kind, std::string_view adUnitId) const = 0;
    // Shows full screen: displayed and revenue-paid callbacks, then (rewarded kinds, watched to the
    // end) reward received, then hidden. Not ready, or another ad showing: display failed. A shown
    // ad is spent: load again for the next one.
    virtual void showAd(AdKind kind, std::string_view adUnitId) = 0;

    // The banner: created (and loaded) hidden; callbacks are set with AdKind::Banner and use
    // loaded, loadFailed, clicked and revenuePaid.
    virtual void createBanner(std::string_view adUnitId, BannerPosition position) = 0;
    virtual void setBannerBackgroundColor(std::string_view adUnitId, Color color) = 0;
    virtual void showBanner(std::string_view adUnitId) = 0;
    virtual void hideBanner(std::string_view adUnitId) = 0;

    // Once per frame, with real (unscaled) time: ads run while the game is paused.
    virtual void update(float unscaledDeltaTime) = 0;
};

struct AdSimulationSettings {
    float initializeSeconds = 0.5f; // until the initialised handler runs
    float loadSeconds = 1.0f;       // shortest load
    float loadJitterSeconds = 1.0f; // a load takes loadSeconds + up to this much more
    float fillRate = 0.9f;          // chance that a load fills, 0..1
    // Codes a failed load reports, drawn evenly; empty means NoFill.
    std::vector<AdErrorCode> failureCodes = {AdErrorCode::NoFill, AdErrorCode::Timeout,
                                             AdErrorCode::NetworkError};
    float displayFailRate = 0;        // chance that showing a ready ad fails, 0..1
    float interstitialSeconds = 3.0f; // length of an interstitial
    float rewardedSeconds = 5.0f;     // length of a rewarded or rewarded-interstitial ad
    double revenuePerImpression = 0.002;
    std::uint64_t seed = 1;
};

// A local stand-in for an ad network: loads fill or fail after a latency, drawn from its own
// seeded random source; a shown ad is a full-screen overlay that plays for a few seconds. Watched
// to the end, a rewarded kind grants its reward and then hides; closed early it hides without a
// reward. All timing comes from update(dt), so a run is the same run for the same seed and steps.
class SimulatedAdNetwork final : public AdNetwork {
public:
    explicit SimulatedAdNetwork(Log& log, AdSimulationSettings settings = {});
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void setSdkKey(std::string key) override;
    void setInitializedCallback(std::function<void()> handler) override;
    void initialize() override;
    bool isInitialized() const override { return initialized_; }
    void showMediationDebugger() override;

    void setCallbacks(AdKind kind, AdCallbacks callbacks) override;
    void loadAd(AdKind kind, std::string_view adUnitId) override;
    bool isReady(AdKind kind, std::string_view adUnitId) const override;
    void showAd(AdKind kind, std::string_view adUnitId) override;

    void createBanner(std::string_view adUnitId, BannerPosition position) override;
    void setBannerBackgroundColor(std::string_view adUnitId, Color color) override;
    void showBanner(std::string_view adUnitId) override;
    void hideBanner(std::string_view adUnitId) override;

    void update(float unscaledDeltaTime) override;

    // The full-screen ad being shown, for the renderer and the input routing.
    const AdOverlay& overlay() const { return overlay_; }
    // The player taps the close button: the ad hides at once, without a reward.
    void closeEarly();
    // Fast-forward to the end, as if watched in full (automation and tests).
    void skipToEnd();
    // The player taps the ad itself, or the banner.
    void click();
    void clickBanner(std::string_view adUnitId);

    const BannerState* banner(std::string_view adUnitId) const;
    const std::vector<AdRecord>& records() const { return records_; }
    AdSimulationSettings& settings() { return settings_; }

private:
    enum class SlotState { Idle, Loading, Ready, Showing };
    struct Slot {
        SlotState state = SlotState::Idle;
        double readyAt = 0;
        bool fills = false;
        AdErrorCode failure = AdErrorCode::NoFill;
        AdInfo info;
    };
    struct Timed {
        double at;
        std::uint64_t order;
        std::function<void()> action;
    };
    struct Pending {
        AdRecord record;
        std::function<void()> deliver;
    };

    Slot& slot(AdKind kind, std::string_view adUnitId);
    const Slot* findSlot(AdKind kind, std::string_view adUnitId) const;
    void startLoad(AdKind kind, const std::string& adUnitId);
    void finishOverlay(bool watched);
    BannerState* findBanner(std::string_view adUnitId);
    // Queues a callback for the next update; it is recorded when delivered.
    void queue(std::string call, const std::string& unit, std::string detail, std::function<void()> deliver);
    void after(double seconds, std::function<void()> action);
    void record(std::string call, std::string_view unit = {}, std::string_view detail = {});
    AdInfo infoFor(const std::string& adUnitId) const;

    Log& log_;
    AdSimulationSettings settings_;
    Random random_;
    double now_ = 0;
    bool hasKey_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
    std::function<void()> onInitialized_;
    std::map<AdKind, AdCallbacks> callbacks_;
    std::map<std::pair<AdKind, std::string>, Slot> slots_;
    std::vector<BannerState> banners_;
    std::vector<Timed> timed_;
    std::uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
    AdOverlay overlay_;
    double overlayStart_ = 0;
    std::vector<AdRecord> records_;
};

// Delivers an ad network's callbacks from the World's frame (its late part, on real time, so ads
// run while the game is paused): world.addSystem(ticker).
class AdNetworkTicker final : public WorldSystem {
public:
    explicit AdNetworkTicker(AdNetwork& ads) : ads_(ads) {}
    void lateFrame(float, float unscaledDeltaTime) override { ads_.update(unscaledDeltaTime); }

private:
    AdNetwork& ads_;
};

// ---------------------------------------------------------------------------------------------
// 6. App focus
// ---------------------------------------------------------------------------------------------

// Whether the player is looking at the game: the desktop window has the keyboard focus, the web
// page is visible. The platform reports changes (scripted and headless runs report none); the
// game pauses a run when the focus goes.
class AppFocus {
public:
    bool focused() const { return focused_; }
    // Raises onFocusChanged when the state changes.
    void setFocused(bool focused) {
        if (focused == focused_) return;
        focused_ = focused;
        onFocusChanged.raise(focused);
    }
    Event<bool> onFocusChanged;

private:
    bool focused_ = true;
};

// ---------------------------------------------------------------------------------------------
// Snapshot lists
// ---------------------------------------------------------------------------------------------

// "haptics": ["light", "heavy", ...]
DataValue hapticsRecordsValue(const std::vector<HapticPulse>& pulses);
// "ads": [{ "call": ..., "unit": ..., "detail": ... }, ...] ("unit" and "detail" only when set)
DataValue adRecordsValue(const std::vector<AdRecord>& records);
// "opened": ["https://...", ...]
DataValue openedAddressesValue(const std::vector<std::string>& addresses);

} // namespace sw
