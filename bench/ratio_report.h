// A console reporter that also remembers each benchmark's time per iteration, so a benchmark's
// main can print "ours / theirs" ratios after the run and fail when a target is missed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace sw::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0 : it->second;
    }
    // Prints the ratio ours/theirs and whether it is within the target; returns true when it is.
    bool ratio(const std::string& label, const std::string& ours, const std::string& theirs,
               double target) const {
        const double a = time(ours), b = time(theirs);
        if (a <= 0 || b <= 0) {
            std::printf("%-58s missing (filtered out?)\n", label.c_str());
            return true;
        }
        const double r = a / b;
        std::printf("%-58s %10.1f / %10.1f = %6.3f (target <= %.2f) %s\n", label.c_str(), a, b, r, target,
                    r <= target ? "ok" : "MISSED");
        return r <= target;
    }

private:
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks with the ratio reporter; `report` prints the ratios.
template <class Report>
int runWithRatios(int argc, char** argv, Report report) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    const bool ok = report(reporter);
    benchmark::Shutdown();
    return ok ? 0 : 1;
}

} // namespace sw::bench
