#include "baker/charts/choreographer.h"
#include "baker/charts/medals.h"
#include "baker/score/statements.h"
#include "baker/workshop.h"

namespace {

using namespace baker;
using testing::HasSubstr;

/// 61 seconds at two beats a second.
Score EmptyScore() {
    return {.tempo = 120, .sections = {{.bars = 30}}};
}

TEST(ChartRules, EachFaultIsFound) {
    constexpr Step kTap = {3, 0.1, Side::Left, Direction::Up};
    const Step kLater = {9, 0.1};
    const std::pair<std::vector<Step>, std::string> cases[] = {
        {{kTap, kLater}, "too few"},
        {{{1.9, 0.1}, kTap, kLater}, "too early"},
        {{kTap, kLater, {60, 0.9}}, "too late"},
        {{kTap, {5, -1}, kLater}, "no duration"},
        {{{2, 1.5}, kTap, kLater}, "overlaps"},
        {{kTap, {3.19, 0.1, Side::Right, Direction::Up}, kLater}, "too soon"},
        {{{2, 1.5, Side::Right, Direction::Up}, kTap, kLater}, "too soon"},
    };
    for (const auto& [steps, fault] : cases)
        EXPECT_THAT(FindFault({Device::Mat, steps}, EmptyScore()), HasSubstr(fault));
    EXPECT_EQ(FindFault({Device::Controller, {kTap, {3, 0.1, Side::Right, Direction::Up}, kLater}}, EmptyScore()), "");
}

TEST(Medals, GoldNeedsTheBonusButNotPerfection) {
    Chart chart;
    for (int i = 0; i < 100; ++i) chart.steps.push_back({2 + i * 0.5, 0.1});
    const Medals medals = SetMedals(chart, EmptyScore(), 0);
    EXPECT_LT(medals.bronze, 50 * 10);  // half of the steps hit, none of them perfectly
    EXPECT_GT(medals.gold, 100 * 20);
    // Forty perfect steps fill the bonus, which then lasts for seventeen.
    EXPECT_LT(medals.gold, (100 + 17 * 3) * 20);
}

using CareerTest = WorkshopTest;

TEST_F(CareerTest, AFaultyChartFailsTheBake) {
    Author("music/career.txt", "# One song.\nsilence ST1\n");
    Author("music/songs/silence.score", "tempo 120\nform verse:8\nchords verse I");
    EXPECT_THAT(Bake(), HasSubstr("career.txt:2: in the controller chart, there are too few steps"));
}

/// The steps of a section, with ticks counted from its start.
std::vector<std::array<long, 3>> StepsIn(const Chart& chart, const Score& score, const Section& section) {
    std::vector<std::array<long, 3>> steps;
    for (const Step& step : chart.steps) {
        if (step.time < score.StartOf(section) || step.time >= score.SecondsAt(section.EndTick())) continue;
        steps.push_back({std::lround((step.time - score.StartOf(section)) / score.SecondsPerBeat() * kTicksPerBeat),
                         std::lround(step.duration * 1000), chart.TypeOf(step)});
    }
    return steps;
}

void ExpectStepsOnNotes(const Chart& chart, const Score& score) {
    for (const Step& step : chart.steps) {
        EXPECT_TRUE(std::ranges::any_of(score.notes, [&](const Note& note) {
            return score.SecondsAt(note.tick) == step.time &&
                   (!IsHold(step, score) || score.SecondsAt(note.tick + note.ticks) > step.time + step.duration);
        })) << step.time;
    }
}

void ExpectChorusesAlike(const Chart& chart, const Score& score) {
    const Section& first = *std::ranges::find(score.sections, "chorus", &Section::name);
    const Section& second = *std::ranges::find(score.sections, "chorus2", &Section::name);
    EXPECT_EQ(StepsIn(chart, score, first), StepsIn(chart, score, second));
}

void ExpectFeetTakeTurns(const std::vector<Step>& steps) {
    const auto inJump = [&](size_t i) { return std::ranges::count(steps, steps[i].time, &Step::time) == 2; };
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_NE(steps[i].direction, steps[i].side == Side::Left ? Direction::Right : Direction::Left);
        if (!inJump(i) && !inJump(i - 1)) {
            EXPECT_NE(steps[i].side, steps[i - 1].side) << steps[i].time;
        }
    }
}

TEST(Choreography, FollowsTheMusicOfEverySong) {
    const Content content(KESTRAVA_CONTENT);
    Job job(content, "");
    int number = 0;
    for (const Statement& row : ReadStatements(job, "music/career.txt")) {
        SCOPED_TRACE(row.words[0]);
        const Score score = LoadScore(job, "music/songs/" + row.words[0] + ".score").value();
        for (const Device device : {Device::Controller, Device::Mat}) {
            const Chart chart = Choreograph(score, number / 19.0, device);
            ExpectStepsOnNotes(chart, score);
            ExpectChorusesAlike(chart, score);
            if (device == Device::Mat) ExpectFeetTakeTurns(chart.steps);
        }
        ++number;
    }
    EXPECT_EQ(number, 20);
}

}  // namespace
