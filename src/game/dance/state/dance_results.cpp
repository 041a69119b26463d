#include "game/dance/state/dance_results.h"

#include "game/services/rules/achievements.h"
#include "game/services/rules/leaderboards.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

GameMode Mode() {
    return GameLogic::Instance().GetGameMode();
}

int SongIndex() {
    return Song::Instance().GetRecord().index;
}

bool IsHighScore(const HighScoresData::Entry& entry, ControlCategory category) {
    return GameData::Instance().GetHighScores(Mode()).IsNewHighScore(category, SongIndex(), entry.score);
}

bool EnterHighScore(const HighScoresData::Entry& entry, ControlCategory category) {
    if (!IsHighScore(entry, category)) return false;
    GameData::Instance().GetHighScores(Mode()).Insert(category, SongIndex(), entry.score, entry.name);
    return true;
}

void Award(const DancingController& controller, Achievement achievement) {
    Achievements::Instance().Unlock(GameLogic::Instance().GetPlayerController(controller.GetPlayer()), achievement);
}

void AdvanceCareer(const DancingController& controller) {
    CareerRecord& career = GameData::Instance().GetCurrentCareerRecord();
    const int song = SongIndex();
    if (IsTraining()) return career.SetCompleted(song);

    const ControlCategory category = GetCategoryOf(controller);
    const int score = GetFinalScore(controller);
    if (score <= career.GetCategoryScore(song, category)) return;

    const bool wasCrowned = career.GetSongCrown(song) != Crown::None;
    career.SetBestScore(song, category, score);
    career.CheckStageAchievements();
    if (wasCrowned || career.GetSongCrown(song) == Crown::None) return;

    GameLogic& logic = GameLogic::Instance();
    GameData::Instance().GrantCareerSongReward(logic.careerSlot, song);
    logic.newCrown = true;
    if (song == kMaxSongs - 1) logic.lastSongCrowned = true;
}

/// The lead's score on the song's board, and in a career the career's total on the overall board. Keyboards count as
/// controllers, and a balance board, which has no board of its own, as neither.
void PostToLeaderboards(const DancingController& lead) {
    const ControlCategory category = GetCategoryOf(lead);
    if (category == ControlCategory::Unranked) return;
    const bool controller = category != ControlCategory::DanceMat;

    std::vector<Leaderboards::Result> results{
        {Leaderboards::GetBoardIndex(SongIndex(), controller), GetFinalScore(lead)}};
    if (IsCareer()) {
        results.push_back({Leaderboards::GetOverallBoardIndex(controller),
                           GameData::Instance().GetCurrentCareerRecord().GetTotalScore(category)});
    }
    Leaderboards::Instance().WriteResults(GetEntryOf(lead).name, results);
}

}  // namespace

HighScoresData::Entry GetEntryOf(const DancingController& controller) {
    GameData& data = GameData::Instance();
    const GameLogic& logic = GameLogic::Instance();
    const int look = logic.IsMultiplayerMode() ? controller.GetPlayer() : logic.customizationSlot;
    const CustomizationOptions& options =
        IsCareer() ? data.GetCurrentCareerRecord().customization : data.GetCustomizationOptions(look);
    return {options.GetName(), static_cast<uint32_t>(GetFinalScore(controller))};
}

HighScoresData::Entry GetTeamEntry(const DancingControllers& controllers) {
    HighScoresData::Entry team{"", 0};
    for (const auto& controller : controllers) {
        const HighScoresData::Entry own = GetEntryOf(*controller);
        if (controller != controllers.front()) team.name += " + ";
        team.name += own.name;
        team.score += own.score;
    }
    return team;
}

CharacterAnimation ChooseEndAnimation(const DancingControllers& controllers, const DancingController& own) {
    using enum CharacterAnimation;
    switch (Mode()) {
    case GameMode::Career: {
        const Crown crown = GetCrownOf(own);
        if (IsTraining()) return crown == Crown::Gold ? EndPracticeGood : EndPracticeBad;
        return crown == Crown::Gold ? EndDanceWin : crown == Crown::None ? EndDanceLose : EndDanceNeutral;
    }
    case GameMode::MultiplayerFaceOff: {
        const auto beatsOwn = [&](const auto& rival) { return GetFinalScore(*rival) > GetFinalScore(own); };
        return std::ranges::any_of(controllers, beatsOwn) ? EndDanceLose : EndDanceWin;
    }
    default:
        return IsHighScore(GetTeamEntry(controllers), GetCategoryOf(*controllers.back())) ? EndDanceWin
                                                                                          : EndDanceNeutral;
    }
}

void RecordResults(const DancingControllers& controllers) {
    if (Mode() == GameMode::MultiplayerCoop) {
        if (!EnterHighScore(GetTeamEntry(controllers), GetCategoryOf(*controllers.back()))) return;
        for (const auto& controller : controllers) Award(*controller, Achievement::CoopHighScore);
        return;
    }

    for (const auto& controller : controllers) {
        const bool entered = EnterHighScore(GetEntryOf(*controller), GetCategoryOf(*controller));
        if (entered && Mode() == GameMode::MultiplayerFaceOff) Award(*controller, Achievement::FaceOffHighScore);
    }
    if (IsCareer()) AdvanceCareer(*controllers.front());
    if (Mode() == GameMode::Quickplay || IsCareer()) PostToLeaderboards(*controllers.front());
}

}  // namespace tavrolo
