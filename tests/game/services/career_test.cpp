#include <gmock/gmock.h>

#include "engine/data/messages/message_server.h"
#include "game/services/rules/achievements.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"
#include "game/services/state/state_requests.h"
#include "game/services/stocked_services.h"

namespace tavrolo {
namespace {

using testing::ElementsAre;
using enum ControlCategory;

class CareerTest : public StockedServicesTest {
protected:
    /// The achievements of profile 0, once the queue has run dry.
    static std::vector<int> Achieved() {
        std::vector<int> ids;
        for (int frame = 0; frame < 20; ++frame) Achievements::Instance().Update();
        for (int id = 0; id < kAchievementCount; ++id) {
            if (Achievements::Instance().IsUnlocked(0, static_cast<Achievement>(id))) ids.push_back(id);
        }
        return ids;
    }

    GameData& data = GameData::Instance();
    CareerRecord& career = data.GetCareerRecord(0);
};

TEST_F(CareerTest, CrownsFollowTheLimitsOfTheirCategory) {
    const std::pair<int, Crown> cases[] = {
        {199, Crown::None}, {200, Crown::Bronze}, {400, Crown::Silver}, {599, Crown::Silver}, {600, Crown::Gold}};
    for (const auto& [score, crown] : cases) {
        career.SetBestScore(3, Controller, score);
        EXPECT_EQ(career.GetSongCrown(3), crown) << score;
        EXPECT_EQ(career.GetCategoryCrown(3, DanceMat), Crown::None);
        EXPECT_EQ(career.GetCategoryCrown(3, Unranked), Crown::None);
    }
    career.SetBestScore(4, Controller, 5);
    EXPECT_EQ(career.GetTotalScore(Controller), 605);
}

TEST_F(CareerTest, UnrankedScoresGoNowhere) {
    career.SetBestScore(0, Unranked, 500);
    career.SetBestScore(20, Controller, 500);
    career.SetBestScore(-1, Controller, 500);

    EXPECT_FALSE(career.HasScoreFromSong(0));
    EXPECT_FALSE(career.IsCompleted(0));
    EXPECT_EQ(career.GetCategoryScore(0, Unranked), 0);
}

TEST_F(CareerTest, CrownsOpenTheMap) {
    const std::pair<std::string_view, int> cases[] = {
        {"", 0},
        {".xxxx", 0},
        {"x", 4},
        {"xxxx", 4},
        {"xxxxx", 5},
        {".....x", 11},
        {"xxxxxxxxxx.x", 11},
        {"......xxxxxx", 12},
        {"............x", 18},
        {"xxxxxxxxxxxxxxxxxx", 18},
        {".............xxxxxx", 19},
        {"...................x", 19},
    };
    for (const auto& [crowned, reachable] : cases) {
        for (int song = 0; song < kMaxSongs; ++song) {
            career.SetBestScore(song, DanceMat, song < std::ssize(crowned) && crowned[song] == 'x' ? 300 : 299);
        }
        EXPECT_EQ(career.GetHighestReachableSong(false), reachable) << crowned;
        EXPECT_EQ(career.GetHighestReachableSong(true), std::max(reachable, 4)) << crowned;
    }
}

TEST_F(CareerTest, AWholeCareerUnlocksEveryMeshOnceForEveryCharacter) {
    CustomizationOptions& look = career.customization;
    const auto unlocked = [&] {
        return std::array{look.CountMeshFlags(Slot::Hair), look.CountMeshFlags(Slot::Glasses),
                          look.CountMeshFlags(Slot::UpperBody), look.CountMeshFlags(Slot::LowerBody),
                          look.CountMeshFlags(Slot::Shoes)};
    };
    for (int character = 0; character < 6; ++character) {
        look.Reset();
        look.SetGender(kGenders[character / 3]);
        look.SetMesh(Slot::Base, character % 3);
        look.ApplyDefaults();
        for (int song = 0; song <= kMaxSongs; ++song) data.GrantCareerSongReward(0, song);
        EXPECT_THAT(unlocked(), ElementsAre(8, 4, 8, 8, 8)) << character;
    }
}

TEST_F(CareerTest, RewardsCountFromTheStartOutfitAndReachTheSharedLooks) {
    career.customization.SetGender(Gender::Male);
    career.customization.SetMesh(Slot::Base, 1);
    data.GrantCareerSongReward(0, 5);
    EXPECT_EQ(career.customization.GetFlaggedMeshIndex(Slot::Hair, 0), 6);
    EXPECT_EQ(career.customization.GetFlaggedMeshIndex(Slot::LowerBody, 0), 4);

    const CustomizationOptions& shared = data.GetCustomizationOptions(3);
    EXPECT_EQ(shared.GetFlaggedMeshIndex(Slot::Hair, 5), 6);
    EXPECT_EQ(shared.CountMeshFlags(Slot::Shoes), 3);

    CustomizationOptions& stranger = data.GetCareerRecord(1).customization;
    stranger.SetMesh(Slot::Base, 5);
    data.GrantCareerSongReward(1, 0);
    EXPECT_TRUE(stranger.GetMeshFlag(Slot::UpperBody, 0));
}

TEST_F(CareerTest, ProgressEarnsAchievements) {
    const auto finish = [&](int songCount, int score) {
        for (int song = 0; song < songCount; ++song) {
            career.SetBestScore(song, Controller, score);
            career.SetCompleted(song);
        }
        career.CheckStageAchievements();
        return Achieved();
    };
    for (int i = 0; i < 9; ++i) career.CountCustomizationChange();
    EXPECT_THAT(finish(5, 600), ElementsAre());
    EXPECT_THAT(finish(12, 0), ElementsAre(8));
    EXPECT_THAT(finish(19, 600), ElementsAre(8, 9));
    EXPECT_THAT(finish(20, 200), ElementsAre(0, 4, 8, 9));
    career.CountCustomizationChange();
    EXPECT_THAT(finish(20, 600), ElementsAre(0, 3, 4, 5, 8, 9));
}

TEST_F(CareerTest, StorySegmentsShowOnceAndOnlyInCareer) {
    struct Audience : MessageListener {
        bool OnMessage(MessageId id, const Variant& data) override {
            if (IsMessage(id, kPushStateMessage)) {
                GameStateParameters parameters = *data.Get<GameStateParameters>();
                heard += " show" + parameters.GetString("storysegment");
            } else if (IsMessage(id, "storymode/popup close")) {
                heard += " close" + std::to_string(data.GetOr(-1));
            }
            return false;
        }
        std::string heard;
    } audience;
    MessageServer::Instance().AddListener(&audience);

    EXPECT_FALSE(career.ShowStorySegment(1, true));
    GameLogic::Instance().SetGameMode(GameMode::Career);
    for (const int segment : {1, 1, 4, 4}) career.ShowStorySegment(segment, true);

    EXPECT_EQ(audience.heard, " close1 show1 close1 show4 show4");
    EXPECT_TRUE(GameLogic::Instance().storyPopupShown);
}

TEST(HighScoresTest, NewScoresRankAboveEqualOnes) {
    struct Case {
        uint32_t score;
        bool isNew;
        const char* names;
    };
    const Case cases[] = {
        {101, true, "Nabcdefghi"}, {90, true, "aNbcdefghi"}, {11, true, "abcdefghiN"},
        {10, false, "abcdefghiN"}, {9, false, "abcdefghij"},
    };
    for (const Case& test : cases) {
        HighScoresData scores;
        for (int i = 0; i < 10; ++i) scores.Insert(DanceMat, 19, 100 - 10 * i, std::string(1, 'a' + i));
        EXPECT_EQ(scores.IsNewHighScore(DanceMat, 19, test.score), test.isNew);
        scores.Insert(DanceMat, 19, test.score, "N");

        std::string names;
        for (const auto& entry : scores.GetTable(DanceMat, 19)) names += entry.name;
        EXPECT_EQ(names, test.names);
        EXPECT_EQ(scores.GetTable(Controller, 19)[0].name, "----");
    }
}

TEST(HighScoresTest, UnrankedPlayReachesNoTable) {
    HighScoresData scores;
    for (const int song : {0, 19}) {
        EXPECT_FALSE(scores.IsNewHighScore(Unranked, song, 5));
        scores.Insert(Unranked, song, 5, "N");
    }
    EXPECT_EQ(scores.GetTable(GestureOrKeyboard, 1)[0].score, 0u);
    EXPECT_EQ(scores.GetTable(Unranked, 19)[0].score, 0u);
}

}  // namespace
}  // namespace tavrolo
