#include "game/tools/teststates/debug_menu_options.h"

#include <gmock/gmock.h>

#include "game/services/song/song_list.h"
#include "support/sandbox.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;

class DebugMenuOptions : public SandboxTest {};

TEST_F(DebugMenuOptions, StepsWrapRoundBothWays) {
    struct Case {
        unsigned index, count;
        int step;
        unsigned expected;
    };
    for (const Case& c :
         {Case{0, 3, -1, 2}, Case{2, 3, 1, 0}, Case{1, 9, -1, 0}, Case{0, 1, 1, 0}, Case{0, 0, -1, 0}}) {
        EXPECT_EQ(StepIndex(c.index, c.count, c.step), c.expected) << c.index << " of " << c.count << " by " << c.step;
    }
}

TEST_F(DebugMenuOptions, LevelStartsOnTheFirstRealStageAndWrapsPastTheTestLevel) {
    SongList::Instance().Init();
    DebugMenuOption level = BuildDebugMenuOptions(false)[0];
    ASSERT_EQ(level.name, "Level");
    EXPECT_EQ(level.GetValue(), "HS1");
    level.Step(-1);
    EXPECT_EQ(level.GetValue(), "TestLevel");
    level.Step(-1);
    EXPECT_EQ(level.GetValue(), "TU3");
}

TEST_F(DebugMenuOptions, AnEmptySongListStillOffersASong) {
    SongList::Instance().Init();
    const std::vector<DebugMenuOption> options = BuildDebugMenuOptions(false);
    EXPECT_THAT(options[1].values, ElementsAre("watchherdance.wav"));
}

TEST_F(DebugMenuOptions, TheBoardComesFirstOnceCalibratedAndTheSameChoiceStaysSelected) {
    SongList::Instance().Init();
    const DebugMenuOption without = BuildDebugMenuOptions(false)[2];
    EXPECT_THAT(without.values, ElementsAre("Gesture", "DanceMat", "Controller"));
    EXPECT_EQ(without.GetValue(), "Controller");

    const DebugMenuOption with = BuildDebugMenuOptions(true)[2];
    EXPECT_THAT(with.values, ElementsAre("BalanceBoard", "Gesture", "DanceMat", "Controller"));
    EXPECT_EQ(with.GetValue(), "DanceMat");
}

}  // namespace
}  // namespace tavrolo
