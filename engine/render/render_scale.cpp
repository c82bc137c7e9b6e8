/*
 * Turns a stream of frame intervals into a scene resolution, deciding once per full window.
 * addFrame collects intervals, takes their median and moves at most one of two indices into the
 * header's tables: level_ for the scene or coarseScreen_ for the screen. The getters only read
 * those indices and ratio_, so their answers change only after a window that moved an index or
 * after a new device pixel ratio.
 */
#include "engine/render/render_scale.h"

#include <algorithm>
#include <iterator>

namespace sw {

namespace {
constexpr int kLevelCount = int(std::size(RenderScaleGovernor::kLevels));
constexpr int kCoarseScreenCount = int(std::size(RenderScaleGovernor::kCoarseScreens));
} // namespace

RenderScaleGovernor::RenderScaleGovernor(float devicePixelRatio)
    : RenderScaleGovernor(devicePixelRatio, Settings{}) {}

RenderScaleGovernor::RenderScaleGovernor(float devicePixelRatio, Settings settings) : settings_(settings) {
    window_.reserve(std::size_t(settings_.window));
    wait_ = settings_.windowsBeforeStepUp;
    setDevicePixelRatio(devicePixelRatio);
    level_ = sharpestLevel();
}

void RenderScaleGovernor::setDevicePixelRatio(float ratio) {
    ratio_ = ratio > 0 ? ratio : 1;
    // A lower ratio pushes the level coarser at once; a higher one leaves level_ alone, and
    // addFrame climbs to the new limit.
    level_ = std::max(level_, sharpestLevel());
}

int RenderScaleGovernor::sharpestLevel() const {
    const float cap = std::min(ratio_, kLevels[0]);
    for (int i = 0; i < kLevelCount; ++i)
        if (kLevels[i] <= cap + 1e-4f) return i;
    return kLevelCount - 1;
}

float RenderScaleGovernor::median() {
    auto middle = window_.begin() + std::ptrdiff_t(window_.size() / 2);
    // Reorders window_, which must not be empty; of 30 intervals it picks the sixteenth smallest.
    std::nth_element(window_.begin(), middle, window_.end());
    return *middle;
}

void RenderScaleGovernor::addFrame(float intervalSeconds) {
    if (!(intervalSeconds > 0) || intervalSeconds > settings_.ignoreAboveSeconds) return;
    window_.push_back(intervalSeconds);
    if (int(window_.size()) < settings_.window) return;
    const float typical = median();
    window_.clear();

    if (typical > settings_.slowSeconds) {
        if (triedUp_) wait_ = std::min(settings_.longestWait, wait_ * 2);
        triedUp_ = false;
        windowsWithRoom_ = 0;
        if (level_ == kLevelCount - 1) {
            // The scene is as coarse as it goes: the screen's own pixels are the cost.
            if (ratio_ > kLevels[0] && coarseScreen_ < kCoarseScreenCount) ++coarseScreen_;
            return;
        }
        // Far too slow: jump to the level whose pixel count fits the budget (fill dominates),
        // else one step.
        int next = level_ + 1;
        const float current = kLevels[level_];
        // At a typical 0.037 s the budget is 0.0185 / 0.037 = 0.5; from level 2.0, 1.75 costs 0.77
        // and 1.5 costs 0.56, so 1.25 with 0.39 is chosen. When none fits, the coarsest is taken.
        const float budget = settings_.slowSeconds / typical;
        for (int i = next; i < kLevelCount; ++i) {
            next = i;
            if ((kLevels[i] * kLevels[i]) / (current * current) <= budget) break;
        }
        level_ = std::min(kLevelCount - 1, next);
        return;
    }
    triedUp_ = false;
    if (typical > settings_.fastSeconds) {
        windowsWithRoom_ = 0;
        return;
    }
    if (++windowsWithRoom_ < wait_ || (level_ <= sharpestLevel() && coarseScreen_ == 0)) return;
    windowsWithRoom_ = 0;
    if (coarseScreen_ > 0)
        --coarseScreen_; // the screen's sharpness comes back before the scene's
    else
        --level_;
    triedUp_ = true;
}

float RenderScaleGovernor::pixelsPerCssPixel() const {
    return kLevels[level_];
}

float RenderScaleGovernor::screenPixelRatio() const {
    return coarseScreen_ > 0 ? std::min(ratio_, kCoarseScreens[coarseScreen_ - 1]) : ratio_;
}

float RenderScaleGovernor::renderScale() const {
    // A ratio of 0.4 lies below the coarsest level, and 0.5 / 0.4 would otherwise exceed 1.
    return std::min(1.0f, kLevels[level_] / screenPixelRatio());
}

} // namespace sw
