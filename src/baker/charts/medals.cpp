#include "baker/charts/medals.h"

#include <algorithm>
#include <cmath>

namespace baker {
namespace {

// These repeat the defaults of the game's DancingSettings.
constexpr double kGoodPoints = 10;
constexpr double kPointsPerHeldSecond = 10;
constexpr double kGoodCharge = 0.02;
constexpr double kDrainPerSecond = 0.075;
constexpr double kFullMultiplier = 4;
constexpr double kDensestSpacing = 0.25;
constexpr double kSparsestSpacing = 2;

/// Sparse charts charge the bonus faster and drain it more slowly, by this factor.
double Leniency(const Chart& chart) {
    const double spacing = (chart.steps.back().time - chart.steps.front().time) / double(chart.steps.size());
    return 0.5 + std::clamp((spacing - kDensestSpacing) / (kSparsestSpacing - kDensestSpacing), 0.0, 1.0);
}

/// The score of a run without a miss, in which the bonus is spent whenever it is full.
double CleanRun(const Chart& chart, const Score& score, double perfectShare, double multiplier) {
    const double leniency = Leniency(chart);
    double points = 0;
    double charge = 0;
    double bonusUntil = 0;
    for (const Step& step : chart.steps) {
        // A perfect counts as two goods, and a hold is always a good.
        const bool hold = IsHold(step, score);
        const double goods = hold ? 1 : 1 + perfectShare;
        const double worth = goods * kGoodPoints + (hold ? step.duration * kPointsPerHeldSecond : 0);
        const bool inBonus = step.time < bonusUntil;
        points += inBonus ? worth * multiplier : worth;
        charge += inBonus ? 0 : goods * kGoodCharge * leniency;
        if (charge >= 1) {
            charge = 0;
            bonusUntil = step.time + leniency / kDrainPerSecond;
        }
    }
    return points;
}

int RoundOff(double points) {
    constexpr int kUnit = 10;
    return static_cast<int>(std::ceil(points / kUnit)) * kUnit;
}

}  // namespace

Medals SetMedals(const Chart& chart, const Score& score, double difficulty) {
    const double perfectWithoutBonus = CleanRun(chart, score, 1, 1);
    const double soundWithBonus = CleanRun(chart, score, 0.6, kFullMultiplier);
    return {
        .bronze = RoundOff(perfectWithoutBonus * std::lerp(0.22, 0.45, difficulty)),
        .silver = RoundOff(perfectWithoutBonus * 0.8),
        .gold = RoundOff(std::max(perfectWithoutBonus * 1.05, soundWithBonus * 0.95)),
    };
}

}  // namespace baker
