#include "baker/charts/choreographer.h"

#include "baker/charts/rhythm.h"

namespace baker {
namespace {

using Sound = Accent::Sound;

/// Below this difficulty a hand keeps the lead for four bars; from it on, for one.
constexpr double kBusyHandsFrom = 0.15;
/// One thumb is not asked for two steps within this time.
constexpr double kThumbSeconds = 0.34;

Side Other(Side side) {
    return side == Side::Left ? Side::Right : Side::Left;
}

Direction Outwards(Side side) {
    return side == Side::Left ? Direction::Left : Direction::Right;
}

Direction Follow(Sound sound, Side side) {
    switch (sound) {
    case Sound::Rising: return Direction::Up;
    case Sound::Falling:
    case Sound::Kick: return Direction::Down;
    case Sound::Leaping:
    case Sound::Other: return Outwards(Other(side));
    case Sound::Level:
    case Sound::Snare: break;
    }
    return Outwards(side);
}

/// Writes one section. It starts afresh, on the left, so that a chorus is danced the same way each time.
class SectionWriter {
public:
    SectionWriter(const Score& score, Chart& chart) : score(score), chart(chart) {}

    void WriteForHands(std::span<const Accent> accents, int turnTicks) {
        const Accent* previous = nullptr;
        Side side = Side::Left;
        Direction last = Direction::Down;
        for (const Accent& accent : accents) {
            if (previous && (score.SecondsAt(accent.tick) - score.SecondsAt(previous->tick) < kThumbSeconds ||
                             accent.tick / turnTicks != previous->tick / turnTicks)) {
                side = Other(side);
            }
            // Turning a repeat sideways brings in all four directions, whatever the melody does.
            Direction direction = Follow(accent.sound, side);
            if (direction == last) direction = Outwards(last == Outwards(side) ? Other(side) : side);
            Add(accent, side, direction);
            last = direction;
            previous = &accent;
        }
    }

    void WriteForFeet(std::span<const Accent> accents) {
        Side foot = Side::Left;
        Direction otherFoot = Direction::Right;
        for (const Accent& accent : accents) {
            const bool first = &accent == &accents.front();
            // The next section needs the left foot.
            if (!first && &accent == &accents.back() && foot == Side::Left && !accent.both) break;

            Direction direction = Follow(accent.sound, foot);
            if (first || accent.both || direction == otherFoot || direction == Outwards(Other(foot))) {
                direction = Outwards(foot);
            }
            Add(accent, foot, direction);
            otherFoot = direction;
            foot = Other(foot);
        }
    }

private:
    void Add(const Accent& accent, Side side, Direction direction) {
        const double time = score.SecondsAt(accent.tick);
        const double duration = std::max(accent.heldTicks, 1) * score.SecondsPerBeat() / kTicksPerBeat;
        if (accent.both) {
            for (const Side each : {Side::Left, Side::Right}) {
                chart.steps.push_back({time, duration, each, Outwards(each)});
            }
        } else {
            chart.steps.push_back({time, duration, side, direction});
        }
    }

    const Score& score;
    Chart& chart;
};

}  // namespace

Chart Choreograph(const Score& score, double difficulty, Device device) {
    Chart chart = {.device = device};
    SectionWriter writer(score, chart);
    for (const std::vector<Accent>& accents : FindRhythm(score, difficulty)) {
        if (device == Device::Mat) {
            writer.WriteForFeet(accents);
        } else {
            writer.WriteForHands(accents, (difficulty < kBusyHandsFrom ? 4 : 1) * kTicksPerBar);
        }
    }
    return chart;
}

}  // namespace baker
