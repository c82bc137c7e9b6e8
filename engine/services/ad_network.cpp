/*
 * Simulates an advertising SDK in memory, with seeded random outcomes and no network traffic.
 * Requests are recorded at once and change the state of a slot, a banner or the overlay; delayed
 * results go through timers, and callbacks go through a queue. Nothing calls back from inside a
 * request: update advances the clock, ends a finished ad, runs due timers and then delivers the
 * queued callbacks. Loads fail until initialize has been called and its delay has passed in
 * update. Full-screen ads share a single overlay, so one can show at a time.
 */
#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/services/services.h"

namespace sw {

namespace {

// "Interstitial", "Rewarded", ... : the suffix of the call names ("loadRewarded").
std::string_view callSuffix(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial:
        return "Interstitial";
    case AdKind::Rewarded:
        return "Rewarded";
    case AdKind::RewardedInterstitial:
        return "RewardedInterstitial";
    case AdKind::Banner:
        return "Banner";
    }
    // Reached only by a value outside the listed kinds; the switch has no default case.
    return "Interstitial";
}

// Builds the detail text of a record: a rewarded ad that loaded gives "rewarded", and one that
// failed for lack of fill gives "rewarded:NoFill".
std::string detailOf(AdKind kind, const AdError* error = nullptr) {
    std::string detail(adKindName(kind));
    if (error) {
        detail += ':';
        detail += adErrorCodeName(error->code);
    }
    return detail;
}

AdError errorOf(AdErrorCode code) {
    return AdError{code, "simulated: " + std::string(adErrorCodeName(code))};
}

} // namespace

std::string_view adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    case AdKind::RewardedInterstitial:
        return "rewardedInterstitial";
    case AdKind::Banner:
        return "banner";
    }
    return "interstitial";
}

std::string_view adErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::NoFill:
        return "NoFill";
    case AdErrorCode::Timeout:
        return "Timeout";
    case AdErrorCode::NetworkError:
        return "NetworkError";
    case AdErrorCode::ServerError:
        return "ServerError";
    case AdErrorCode::NotInitialized:
        return "NotInitialized";
    case AdErrorCode::NotReady:
        return "NotReady";
    case AdErrorCode::AlreadyShowing:
        return "AlreadyShowing";
    case AdErrorCode::DisplayFailed:
        return "DisplayFailed";
    }
    return "NoFill";
}

SimulatedAdNetwork::SimulatedAdNetwork(Log& log, AdSimulationSettings settings)
    : log_(log), settings_(std::move(settings)), random_(settings_.seed) {}

// ---- Bookkeeping ----------------------------------------------------------------------------

void SimulatedAdNetwork::record(std::string call, std::string_view unit, std::string_view detail) {
    // Calls are logged here at the moment they are made, while callbacks enter the same list only
    // when update delivers them, so the list reads in the order things happened.
    records_.push_back(AdRecord{std::move(call), std::string(unit), std::string(detail)});
}

// Holds a callback back until the delivery step of update. The record travels with it and joins
// the list just before the handler runs.
void SimulatedAdNetwork::queue(std::string call, const std::string& unit, std::string detail,
                               std::function<void()> deliver) {
    pending_.push_back(Pending{AdRecord{std::move(call), unit, std::move(detail)}, std::move(deliver)});
}

// Negative delays count as zero, but even a zero delay waits for an update. The growing order
// number separates timers that fall due at the same time.
void SimulatedAdNetwork::after(double seconds, std::function<void()> action) {
    timed_.push_back(Timed{now_ + std::max(0.0, seconds), nextOrder_++, std::move(action)});
}

SimulatedAdNetwork::Slot& SimulatedAdNetwork::slot(AdKind kind, std::string_view adUnitId) {
    // Creates a default slot when the pair is new, so use findSlot or a count where merely asking
    // must not add an entry.
    return slots_[{kind, std::string(adUnitId)}];
}

const SimulatedAdNetwork::Slot* SimulatedAdNetwork::findSlot(AdKind kind, std::string_view adUnitId) const {
    const auto it = slots_.find({kind, std::string(adUnitId)});
    return it == slots_.end() ? nullptr : &it->second;
}

AdInfo SimulatedAdNetwork::infoFor(const std::string& adUnitId) const {
    return AdInfo{adUnitId, "local", settings_.revenuePerImpression};
}

BannerState* SimulatedAdNetwork::findBanner(std::string_view adUnitId) {
    for (BannerState& banner : banners_)
        if (banner.adUnitId == adUnitId) return &banner;
    return nullptr;
}

const BannerState* SimulatedAdNetwork::banner(std::string_view adUnitId) const {
    for (const BannerState& b : banners_)
        if (b.adUnitId == adUnitId) return &b;
    return nullptr;
}

// ---- Initialisation -------------------------------------------------------------------------

void SimulatedAdNetwork::setSdkKey(std::string key) {
    // The key is a credential: it is neither logged nor recorded, only checked for presence.
    hasKey_ = !key.empty();
    record("setSdkKey");
}

void SimulatedAdNetwork::setInitializedCallback(std::function<void()> handler) {
    onInitialized_ = std::move(handler);
}

void SimulatedAdNetwork::initialize() {
    record("initialize");
    // A repeated call is still recorded, but it starts no second timer and brings no second
    // callback, whether the first is in progress or done.
    if (initialized_ || initializing_) return;
    // A missing key only earns a warning; initialisation goes on and succeeds.
    if (!hasKey_) log_.warning("Ads: initialising without an SDK key (set one in the build configuration)");
    initializing_ = true;
    // The flags flip when the timer fires, and the callback is queued behind them, so a handler
    // that loads an ad at once finds the network initialised.
    after(settings_.initializeSeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        queue("onInitialized", "", "", [this] {
            // Copied before the call, so a handler that replaces the callback does not destroy the
            // function it is running in. Reading it at delivery also means that a handler set
            // after initialize is still used.
            const auto handler = onInitialized_;
            if (handler) handler();
        });
    });
}

void SimulatedAdNetwork::showMediationDebugger() {
    record("showMediationDebugger");
    log_.info("Ads: the local ad simulation has no mediation debugger");
}

// ---- Full-screen ads ------------------------------------------------------------------------

void SimulatedAdNetwork::setCallbacks(AdKind kind, AdCallbacks callbacks) {
    callbacks_[kind] = std::move(callbacks);
}

void SimulatedAdNetwork::loadAd(AdKind kind, std::string_view adUnitId) {
    const std::string unit(adUnitId);
    record("load" + std::string(callSuffix(kind)), unit);
    if (kind == AdKind::Banner) {
        log_.warning("Ads: a banner is loaded by createBanner, not loadAd");
        return;
    }
    if (!initialized_) {
        const AdError error = errorOf(AdErrorCode::NotInitialized);
        // The lambda owns copies of the unit and the error, because the caller's string view may
        // be gone by the time update delivers. The handler is looked up only then, so the
        // callbacks in force at delivery are the ones called.
        queue("onLoadFailed", unit, detailOf(kind, &error), [this, kind, unit, error] {
            const auto f = callbacks_[kind].loadFailed;
            if (f) f(unit, error);
        });
        return;
    }
    Slot& s = slot(kind, unit);
    if (s.state == SlotState::Loading || s.state == SlotState::Showing) return; // one result comes
    // An ad that is already loaded is reported again with the same info, without a new delay or a
    // random draw.
    if (s.state == SlotState::Ready) {
        const AdInfo info = s.info;
        queue("onLoaded", unit, detailOf(kind), [this, kind, unit, info] {
            const auto f = callbacks_[kind].loaded;
            if (f) f(unit, info);
        });
        return;
    }
    startLoad(kind, unit);
}

// Decides the outcome now and reveals it later. With loadSeconds 1, loadJitterSeconds 0.5 and a
// draw of 0.4, the latency is 1.2 seconds; a load requested at time 0 with updates of 0.5 seconds
// then finishes in the third update, at 1.5, and its callback is delivered in that same update.
void SimulatedAdNetwork::startLoad(AdKind kind, const std::string& unit) {
    Slot& s = slot(kind, unit);
    s.state = SlotState::Loading;
    // Every draw happens here, in call order, so the outcome does not depend on frame timing.
    const double latency = settings_.loadSeconds + settings_.loadJitterSeconds * random_.value();
    // A fill rate of 1 or more skips this draw, so lowering the rate from 1 to 0.9 also shifts
    // every later random result for the same seed.
    s.fills = settings_.fillRate >= 1 || random_.value() < settings_.fillRate;
    if (!s.fills) {
        const auto& codes = settings_.failureCodes;
        // Without configured codes the failure is NoFill, and no draw is spent on choosing one.
        s.failure =
            codes.empty() ? AdErrorCode::NoFill : codes[std::size_t(random_.range(0, int(codes.size())))];
    }
    after(latency, [this, kind, unit] {
        Slot& done = slot(kind, unit);
        // Only a slot still waiting for its load may take the result; in any other state the timer
        // has no effect.
        if (done.state != SlotState::Loading) return;
        if (done.fills) {
            done.state = SlotState::Ready;
            done.info = infoFor(unit);
            const AdInfo info = done.info;
            queue("onLoaded", unit, detailOf(kind), [this, kind, unit, info] {
                const auto f = callbacks_[kind].loaded;
                if (f) f(unit, info);
            });
        } else {
            // Back to idle, so the next loadAd starts a fresh attempt with new draws.
            done.state = SlotState::Idle;
            const AdError error = errorOf(done.failure);
            queue("onLoadFailed", unit, detailOf(kind, &error), [this, kind, unit, error] {
                const auto f = callbacks_[kind].loadFailed;
                if (f) f(unit, error);
            });
        }
    });
}

bool SimulatedAdNetwork::isReady(AdKind kind, std::string_view adUnitId) const {
    const Slot* s = findSlot(kind, adUnitId);
    // While an ad is on screen no unit counts as ready, not even one whose slot is loaded, which
    // matches showAd refusing it with AlreadyShowing.
    return s && s->state == SlotState::Ready && !overlay_.visible;
}

void SimulatedAdNetwork::showAd(AdKind kind, std::string_view adUnitId) {
    const std::string unit(adUnitId);
    record("show" + std::string(callSuffix(kind)), unit);
    // This helper may hold the unit by reference because it runs only inside showAd; the queued
    // lambda within it outlives the call and therefore captures a copy.
    auto displayFailed = [this, kind, &unit](AdErrorCode code) {
        const AdError error = errorOf(code);
        const AdInfo info = infoFor(unit);
        queue("onDisplayFailed", unit, detailOf(kind, &error), [this, kind, unit, error, info] {
            const auto f = callbacks_[kind].displayFailed;
            if (f) f(unit, error, info);
        });
    };
    if (kind == AdKind::Banner) {
        log_.warning("Ads: a banner is shown by showBanner, not showAd");
        return;
    }
    if (overlay_.visible) return displayFailed(AdErrorCode::AlreadyShowing);
    // Counted first, since slot would add an entry for a unit that was never loaded.
    Slot* s = slots_.count({kind, unit}) ? &slot(kind, unit) : nullptr;
    if (!s || s->state != SlotState::Ready) return displayFailed(AdErrorCode::NotReady);
    // A zero rate short-circuits the draw, so runs without display failures spend no random
    // numbers here.
    if (settings_.displayFailRate > 0 && random_.value() < settings_.displayFailRate) {
        s->state = SlotState::Idle; // the loaded ad is spent
        return displayFailed(AdErrorCode::DisplayFailed);
    }
    s->state = SlotState::Showing;
    // The start time is kept on the network's own clock; update derives the elapsed time from it
    // instead of summing frame steps.
    overlayStart_ = now_;
    overlay_ =
        AdOverlay{true, kind, unit, 0,
                  kind == AdKind::Interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds};
    const AdInfo info = s->info;
    queue("onDisplayed", unit, detailOf(kind), [this, kind, unit, info] {
        const auto f = callbacks_[kind].displayed;
        if (f) f(unit, info);
    });
    // Queued after onDisplayed, so handlers hear of the display before its revenue, both in the
    // same batch.
    queue("onRevenuePaid", unit, detailOf(kind), [this, kind, unit, info] {
        const auto f = callbacks_[kind].revenuePaid;
        if (f) f(unit, info);
    });
}

// Closes the overlay and queues what follows from it. The reward, if earned, goes in before
// onHidden, so game code that resumes when the ad hides already knows about it.
void SimulatedAdNetwork::finishOverlay(bool watched) {
    if (!overlay_.visible) return;
    const AdKind kind = overlay_.kind;
    const std::string unit = overlay_.adUnitId;
    const bool rewarded = overlay_.rewarded();
    // Only the flag is cleared; kind, unit and times stay readable. Later calls to finishOverlay,
    // closeEarly, skipToEnd or click return at once, so a reward cannot be queued twice for one
    // showing.
    overlay_.visible = false;
    overlay_.elapsed = std::min(overlay_.elapsed, overlay_.duration);
    Slot& s = slot(kind, unit);
    const AdInfo info = s.info;
    // An ad is good for one showing: the unit needs another loadAd before it is ready again.
    s.state = SlotState::Idle;
    if (watched && rewarded) {
        queue("onRewardReceived", unit, detailOf(kind), [this, kind, unit, info] {
            const auto f = callbacks_[kind].rewardReceived;
            if (f) f(unit, AdReward{}, info);
        });
    }
    queue("onHidden", unit, detailOf(kind), [this, kind, unit, info] {
        const auto f = callbacks_[kind].hidden;
        if (f) f(unit, info);
    });
}

void SimulatedAdNetwork::closeEarly() {
    if (!overlay_.visible) return;
    record("closeEarly", overlay_.adUnitId);
    // Closing in the very last moment still counts as watched: the ad has run its full length.
    finishOverlay(overlay_.elapsed >= overlay_.duration);
}

void SimulatedAdNetwork::skipToEnd() {
    if (!overlay_.visible) return;
    record("skipToEnd", overlay_.adUnitId);
    // Sets only the displayed time, not the clock, so pending load timers are not brought forward.
    overlay_.elapsed = overlay_.duration;
    finishOverlay(true);
}

void SimulatedAdNetwork::click() {
    if (!overlay_.visible) return;
    const AdKind kind = overlay_.kind;
    const std::string unit = overlay_.adUnitId;
    const AdInfo info = slot(kind, unit).info;
    record("click", unit);
    queue("onClicked", unit, detailOf(kind), [this, kind, unit, info] {
        const auto f = callbacks_[kind].clicked;
        if (f) f(unit, info);
    });
}

// ---- Banner ---------------------------------------------------------------------------------

void SimulatedAdNetwork::createBanner(std::string_view adUnitId, BannerPosition position) {
    const std::string unit(adUnitId);
    record("createBanner", unit);
    BannerState* existing = findBanner(unit);
    // A second call for the same unit keeps its visibility and loaded state, applies the new
    // position and, once initialised, starts another load.
    if (!existing) {
        banners_.push_back(BannerState{unit});
        existing = &banners_.back();
    }
    existing->position = position;
    // The banner entry stays after this failure, but no retry is scheduled; createBanner must be
    // called again after initialisation to load it.
    if (!initialized_) {
        const AdError error = errorOf(AdErrorCode::NotInitialized);
        queue("onLoadFailed", unit, detailOf(AdKind::Banner, &error), [this, unit, error] {
            const auto f = callbacks_[AdKind::Banner].loadFailed;
            if (f) f(unit, error);
        });
        return;
    }
    const double latency = settings_.loadSeconds + settings_.loadJitterSeconds * random_.value();
    // The outcome is drawn now and captured by the timer, the same scheme as startLoad, so frame
    // timing cannot change it.
    const bool fills = settings_.fillRate >= 1 || random_.value() < settings_.fillRate;
    AdErrorCode failure = AdErrorCode::NoFill;
    if (!fills && !settings_.failureCodes.empty())
        failure = settings_.failureCodes[std::size_t(random_.range(0, int(settings_.failureCodes.size())))];
    after(latency, [this, unit, fills, failure] {
        // Found again by unit, so no pointer into the banner list has to stay valid through the
        // delay.
        BannerState* b = findBanner(unit);
        if (!b) return;
        const AdInfo info = infoFor(unit);
        if (!fills) {
            const AdError error = errorOf(failure);
            queue("onLoadFailed", unit, detailOf(AdKind::Banner, &error), [this, unit, error] {
                const auto f = callbacks_[AdKind::Banner].loadFailed;
                if (f) f(unit, error);
            });
            return;
        }
        b->loaded = true;
        queue("onLoaded", unit, detailOf(AdKind::Banner), [this, unit, info] {
            const auto f = callbacks_[AdKind::Banner].loaded;
            if (f) f(unit, info);
        });
        // Revenue needs a banner that is both loaded and visible. If it was shown first, it is
        // paid here; if it loads while hidden, showBanner pays when it appears.
        if (b->visible)
            queue("onRevenuePaid", unit, detailOf(AdKind::Banner), [this, unit, info] {
                const auto f = callbacks_[AdKind::Banner].revenuePaid;
                if (f) f(unit, info);
            });
    });
}

void SimulatedAdNetwork::setBannerBackgroundColor(std::string_view adUnitId, Color color) {
    // Each float takes at most 12 characters with %g, such as -1.17549e-38, so four of them with
    // three commas and the terminator need 52 bytes.
    char rgba[64];
    std::snprintf(rgba, sizeof rgba, "%g,%g,%g,%g", double(color.r), double(color.g), double(color.b),
                  double(color.a));
    record("setBannerBackgroundColor", adUnitId, rgba);
    if (BannerState* b = findBanner(adUnitId))
        b->background = color;
    else
        log_.warning("Ads: no banner '" + std::string(adUnitId) + "' to colour (call createBanner first)");
}

void SimulatedAdNetwork::showBanner(std::string_view adUnitId) {
    const std::string unit(adUnitId);
    record("showBanner", unit);
    BannerState* b = findBanner(unit);
    if (!b) {
        log_.warning("Ads: no banner '" + unit + "' to show (call createBanner first)");
        return;
    }
    // Showing a visible banner again pays nothing. Hiding it first and then showing it counts as a
    // new impression if it is loaded.
    if (b->visible) return;
    b->visible = true;
    if (b->loaded) {
        const AdInfo info = infoFor(unit);
        queue("onRevenuePaid", unit, detailOf(AdKind::Banner), [this, unit, info] {
            const auto f = callbacks_[AdKind::Banner].revenuePaid;
            if (f) f(unit, info);
        });
    }
}

void SimulatedAdNetwork::hideBanner(std::string_view adUnitId) {
    record("hideBanner", adUnitId);
    if (BannerState* b = findBanner(adUnitId)) b->visible = false;
}

void SimulatedAdNetwork::clickBanner(std::string_view adUnitId) {
    const std::string unit(adUnitId);
    const BannerState* b = findBanner(unit);
    // Clicks on a hidden, unloaded or unknown banner are dropped before anything is recorded.
    if (!b || !b->visible || !b->loaded) return;
    record("clickBanner", unit);
    const AdInfo info = infoFor(unit);
    queue("onClicked", unit, detailOf(AdKind::Banner), [this, unit, info] {
        const auto f = callbacks_[AdKind::Banner].clicked;
        if (f) f(unit, info);
    });
}

// ---- The frame ------------------------------------------------------------------------------

void SimulatedAdNetwork::update(float unscaledDeltaTime) {
    // A negative step is treated as zero, so the clock never runs backwards.
    now_ += std::max(0.0, double(unscaledDeltaTime));
    if (overlay_.visible) {
        // Measured from the start on the double clock, so float steps cannot fall just short.
        const double shown = now_ - overlayStart_;
        overlay_.elapsed = float(std::min(shown, double(overlay_.duration)));
        if (shown + 1e-9 >= double(overlay_.duration)) finishOverlay(true);
    }

    // Due timers in due order (ties in the order they were set).
    std::vector<Timed> due;
    // Due timers are moved out before any of them runs, so an action that sets a new timer cannot
    // disturb this loop; the new timer waits for a later update even if its delay is zero.
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (it->at <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    // After a long frame that passes both 1.2 and 1.5 seconds, the timer set for 1.2 runs first,
    // whichever was requested first.
    std::sort(due.begin(), due.end(),
              [](const Timed& a, const Timed& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (Timed& t : due)
        t.action();

    // Callbacks queued by the calls above; whatever they queue in turn waits for the next frame.
    std::vector<Pending> batch = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is cleared before handlers start
    // queuing into it.
    pending_.clear();
    for (Pending& p : batch) {
        // Recorded before delivery, so calls the handler makes appear after the callback that
        // caused them.
        records_.push_back(p.record);
        p.deliver();
    }
}

} // namespace sw
