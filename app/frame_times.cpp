/*
 * Collects one duration per frame during the run and works out the statistics only when record()
 * is called. The settled stretch is kept as two running totals apart from the per-frame list, so
 * it does not affect the percentile or the slow and frozen counts.
 */
#include "app/frame_times.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"

namespace sw {

namespace {

double milliseconds(double seconds) {
    return std::round(seconds * 1e6) / 1e3; // to the microsecond
}

} // namespace

void FrameTimes::endOfFrame() {
    // The first frame has no previous one.
    if (const double seconds = engine_ ? engine_->lastFrameSeconds() : 0; seconds > 0) add(seconds);
}

void FrameTimes::add(double seconds) {
    seconds_.push_back(float(std::max(0.0, seconds)));
}

void FrameTimes::addSettled(long frames, double seconds) {
    settledFrames_ += std::max(0L, frames);
    settledSeconds_ += std::max(0.0, seconds);
}

DataValue FrameTimes::record() const {
    DataValue out = DataValue::object();
    out.set("frames", DataValue(std::uint64_t(seconds_.size())));
    double longest = 0, p99 = 0;
    std::uint64_t slow = 0, frozen = 0;
    if (!seconds_.empty()) {
        // Works on a copy because nth_element reorders its range.
        std::vector<float> sorted = seconds_;
        // The smallest time that at least 99 % of the frames stay within.
        const std::size_t rank = std::size_t(std::ceil(0.99 * double(sorted.size()))) - 1;
        std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(rank), sorted.end());
        p99 = sorted[rank];
        for (const float s : seconds_) {
            longest = std::max(longest, double(s));
            // A comparison adds 0 or 1. A frozen frame is also slow: 0.8 s raises both counts.
            slow += s > kSlowSeconds;
            frozen += s > kFrozenSeconds;
        }
    }
    out.set("longestMs", milliseconds(longest));
    out.set("p99Ms", milliseconds(p99));
    out.set("slowFrames", DataValue(slow));
    out.set("frozenFrames", DataValue(frozen));
    if (settledFrames_ > 0) {
        out.set("settledFrames", DataValue(std::uint64_t(settledFrames_)));
        // To the thousandth of a microsecond.
        out.set("settledMicrosecondsPerFrame",
                std::round(settledSeconds_ / double(settledFrames_) * 1e9) / 1e3);
    }
    return out;
}

} // namespace sw
