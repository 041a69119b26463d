#include "baker/charts/chart.h"

#include <map>

#include "baker/core/words.h"

namespace baker {
namespace {

/// The game works out a song's difficulty only from this many steps on.
constexpr size_t kFewestSteps = 3;
/// The time that a step needs to scroll in.
constexpr double kEarliestSeconds = 2;
/// The width of the window in which a press counts.
constexpr double kWindowSeconds = 0.2;
constexpr double kLongestTapBeats = 0.9;

}  // namespace

int Chart::TypeOf(const Step& step) const {
    const int first = device == Device::Mat ? 9 : step.side == Side::Left ? 1 : 5;
    return first + static_cast<int>(step.direction);
}

bool IsHold(const Step& step, const Score& score) {
    return step.duration > kLongestTapBeats * score.SecondsPerBeat();
}

std::string FindFault(const Chart& chart, const Score& score) {
    if (chart.steps.size() < kFewestSteps) return "there are too few steps";

    std::map<Side, double> laneFreeAt;
    std::map<int, double> typeFreeAt;
    for (const Step& step : chart.steps) {
        const std::string subject = "the step at " + FormatNumber(step.time) + " s ";
        const double end = step.time + step.duration;
        if (step.duration < 0) return subject + "has no duration";
        if (step.time < kEarliestSeconds) return subject + "comes too early";
        if (end > score.Seconds() - kWindowSeconds) return subject + "ends too late";
        if (step.time <= laneFreeAt[step.side]) return subject + "overlaps another in its lane";
        if (step.time <= typeFreeAt[chart.TypeOf(step)]) return subject + "repeats an input too soon";
        laneFreeAt[step.side] = end;
        typeFreeAt[chart.TypeOf(step)] = (IsHold(step, score) ? end : step.time) + kWindowSeconds;
    }
    return {};
}

}  // namespace baker
