/// Runs the benchmarks, then sets each figure against its yardstick from the same run, since only those ratios mean
/// anything on a busy machine.

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "audio_benchmarks.h"
#include "game_benchmarks.h"

namespace {

struct Target {
    const char* name;
    const char* yardstick;
    double limit;  // The most that the case may take, as a multiple of its yardstick's time an item.
};

constexpr Target kTargets[] = {
    {"Pose/Forward", "Pose/Plain", 0.65},
    {"Pose/Seek", "Pose/Plain", 1.0},
    {"Skin/Deformer", "Skin/Plain", 0.25},
};

/// Prints as the console does, and keeps the nanoseconds an item of every run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) stopped.insert(run.run_name.function_name);
            const auto rate = run.counters.find("items_per_second");
            if (run.run_type != Run::RT_Iteration || run.error_occurred || rate == run.counters.end()) continue;
            if (rate->second.value > 0) times[run.run_name.function_name].push_back(1e9 / rate->second.value);
        }
    }

    /// False when a case or its yardstick was stopped, as a yardstick is when it no longer computes what the library
    /// does: its ratio would mean nothing, and the run must not pass for a good one.
    bool PrintRatios() {
        std::printf("\n%-14s %10s %10s %8s %8s\n", "case", "ns/item", "yardstick", "ratio", "target");
        bool whole = true;
        for (const Target& target : kTargets) {
            if (stopped.contains(target.name) || stopped.contains(target.yardstick)) {
                std::printf("%-14s %10s (stopped: see %s above)\n", target.name, "",
                            stopped.contains(target.yardstick) ? target.yardstick : target.name);
                whole = false;
                continue;
            }
            if (!times.contains(target.name) || !times.contains(target.yardstick)) continue;
            const double time = Median(times[target.name]), yardstick = Median(times[target.yardstick]);
            std::printf("%-14s %10.2f %10.2f %8.2f %7.2f%s\n", target.name, time, yardstick, time / yardstick,
                        target.limit, time / yardstick <= target.limit ? "" : "  (missed)");
        }
        return whole;
    }

private:
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    std::map<std::string, std::vector<double>> times;
    std::set<std::string> stopped;
};

}  // namespace

int main(int argc, char** argv) {
    bench::RegisterGameBenchmarks();
    bench::RegisterAudioBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool whole = reporter.PrintRatios();
    benchmark::Shutdown();
    return whole ? 0 : 1;
}
