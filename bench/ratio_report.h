// A console reporter that also remembers each benchmark's time per iteration, so a benchmark's
// main can print "ours / theirs" ratios after the run and fail when a goal is missed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace sw::bench {

// Every goal of every benchmark is printed in one form, "<what> = R (goal <= G) ok|MISSED", so a
// reader (or a script) finds them the same way. Returns whether the goal is met.
inline bool goalLine(const std::string& what, double value, double goal, int decimals = 3) {
    const bool ok = value <= goal;
    std::printf("%-58s = %.*f (goal <= %g) %s\n", what.c_str(), decimals, value, goal, ok ? "ok" : "MISSED");
    return ok;
}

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
    // Prints the ratio ours/theirs as a goal line; returns true when it is within the goal.
    bool ratio(const std::string& label, const std::string& ours, const std::string& theirs,
               double target) const {
        const double a = time(ours), b = time(theirs);
        if (a <= 0 || b <= 0) {
            std::printf("%-58s missing (filtered out?)\n", label.c_str());
            return true;
        }
        char what[160];
        std::snprintf(what, sizeof what, "%s: %.1f / %.1f", label.c_str(), a, b);
        return goalLine(what, a / b, target);
    }

private:
    std::map<std::string, double> times_;
};

// Keeps the fastest repetition of each benchmark ("function/args"), in seconds of CPU or of real
// time: on a shared machine other work only ever adds time.
class FastestReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Cpu, Real };
    explicit FastestReporter(Clock clock) : clock_(clock) {}
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double t = clock_ == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            const double s = t / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto [it, fresh] = seconds.emplace(run.run_name.function_name + "/" + run.run_name.args, s);
            if (!fresh && s < it->second) it->second = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Clock clock_;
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
