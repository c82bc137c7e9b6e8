#include "app/frame_times.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace sw {

namespace {

double threadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double milliseconds(double seconds) {
    return std::round(seconds * 1e6) / 1e3; // to the microsecond
}

} // namespace

void FrameTimes::endOfFrame() {
    const double now = threadCpuSeconds();
    if (lastCpu_ >= 0) add(now - lastCpu_);
    lastCpu_ = now;
}

void FrameTimes::add(double cpuSeconds) {
    seconds_.push_back(float(std::max(0.0, cpuSeconds)));
}

DataValue FrameTimes::record() const {
    DataValue out = DataValue::object();
    out.set("frames", DataValue(std::uint64_t(seconds_.size())));
    double longest = 0, p99 = 0;
    std::uint64_t slow = 0, frozen = 0;
    if (!seconds_.empty()) {
        std::vector<float> sorted = seconds_;
        // The smallest time that at least 99 % of the frames stay within.
        const std::size_t rank = std::size_t(std::ceil(0.99 * double(sorted.size()))) - 1;
        std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(rank), sorted.end());
        p99 = sorted[rank];
        for (const float s : seconds_) {
            longest = std::max(longest, double(s));
            slow += s > kSlowSeconds;
            frozen += s > kFrozenSeconds;
        }
    }
    out.set("longestMs", milliseconds(longest));
    out.set("p99Ms", milliseconds(p99));
    out.set("slowFrames", DataValue(slow));
    out.set("frozenFrames", DataValue(frozen));
    return out;
}

} // namespace sw
