#include "game/services/save/career_record.h"

#include <algorithm>

#include "engine/data/messages/message_server.h"
#include "game/services/rules/achievements.h"
#include "game/services/rules/career_setup.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/save_stream.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr ControlCategory kCategories[] = {ControlCategory::GestureOrKeyboard, ControlCategory::Controller,
                                           ControlCategory::DanceMat};
constexpr int kLastSong = kMaxSongs - 1;
constexpr int kChangesForAchievement = 10;
constexpr int kStorySegmentShownEveryTime = 4;

/// Each is how many meshes past the character's start outfit the unlocked one lies; 0 unlocks nothing.
struct Reward {
    int hair, glasses, upperBody, lowerBody, shoes;
};

// clang-format off
constexpr Reward kRewards[kMaxSongs] = {
    {.upperBody = 1, .lowerBody = 1},
    {.shoes = 1},
    {.hair = 1, .lowerBody = 2},
    {.glasses = 1, .upperBody = 2},
    {.shoes = 2},
    {.hair = 2, .lowerBody = 3},
    {.hair = 3, .upperBody = 3},
    {.shoes = 3},
    {.lowerBody = 4},
    {.glasses = 2, .upperBody = 4},
    {.shoes = 4},
    {.hair = 4, .lowerBody = 5},
    {.upperBody = 5},
    {.hair = 5, .shoes = 5},
    {.lowerBody = 6},
    {.hair = 6, .upperBody = 6},
    {.glasses = 3, .shoes = 6},
    {.lowerBody = 7},
    {.hair = 7, .upperBody = 7},
    {.shoes = 7},
};
// clang-format on

void Award(Achievement achievement) {
    Achievements::Instance().Unlock(GameLogic::Instance().GetUser(), achievement);
}

bool IsStorySegment(int segment) {
    return segment >= 0 && segment < CareerRecord::kStorySegmentCount;
}

}  // namespace

void CareerRecord::Serialize(SaveStream& stream) {
    for (bool* flag : {&inUse, &customizationPending, &trainingIntro, &spareFlag}) stream.SerializeBool(*flag);
    customization.Serialize(stream);
    for (SongProgress& song : songs) {
        for (int32_t& score : song.bestScores) stream.SerializeI32(score);
        stream.SerializeBool(song.completed);
    }
    for (bool& shown : storyShown) stream.SerializeBool(shown);
    stream.SerializeBool(howToPlayShown);
    stream.SerializeBool(danceMatHowToPlayShown);
    stream.SerializeI32(customizationChanges);
}

void CareerRecord::SetBestScore(int song, ControlCategory category, int score) {
    if (IsRanked(song, category)) songs[song].bestScores[static_cast<size_t>(category)] = score;
}

int CareerRecord::GetCategoryScore(int song, ControlCategory category) const {
    if (!IsRanked(song, category)) return 0;
    const int score = songs[song].bestScores[static_cast<size_t>(category)];
    return score == kNeverPlayed ? 0 : score;
}

int CareerRecord::GetBestScore(int song) const {
    return std::max(0, std::ranges::max(GetSong(song).bestScores));
}

int CareerRecord::GetTotalScore(ControlCategory category) const {
    int64_t total = 0;
    for (int song = 0; song < kMaxSongs; ++song) total += std::max(0, GetCategoryScore(song, category));
    return static_cast<int>(std::min<int64_t>(total, INT32_MAX));
}

bool CareerRecord::HasScore(int song) const {
    return std::ranges::max(GetSong(song).bestScores) >= 0;
}

bool CareerRecord::HasAnyScore(int song) const {
    return GetSong(song).bestScores != SongProgress{}.bestScores;
}

bool CareerRecord::HasScoreFromSong(int firstSong) const {
    for (int song = std::max(firstSong, 0); song < kMaxSongs; ++song) {
        if (HasAnyScore(song)) return true;
    }
    return false;
}

Crown CareerRecord::GetCategoryCrown(int song, ControlCategory category) const {
    if (!IsRanked(song, category) || !HasAnyScore(song)) return Crown::None;
    const PointsAndMedals limits = SongList::Instance().GetSong(song).GetPointsAndMedals(static_cast<int>(category));
    const int score = GetCategoryScore(song, category);
    if (score >= limits.gold) return Crown::Gold;
    if (score >= limits.silver) return Crown::Silver;
    return score >= limits.bronze ? Crown::Bronze : Crown::None;
}

Crown CareerRecord::GetSongCrown(int song) const {
    Crown best = Crown::None;
    for (const ControlCategory category : kCategories) best = std::max(best, GetCategoryCrown(song, category));
    return best;
}

bool CareerRecord::AllCrowned(int firstSong, int lastSong, Crown atLeast) const {
    for (int song = firstSong; song <= lastSong; ++song) {
        if (GetSongCrown(song) < atLeast) return false;
    }
    return true;
}

int CareerRecord::GetHighestReachableSong(bool openFirstStage) const {
    if (AllCrowned(kLastSong, kLastSong)) return kLastSong;
    for (int stage = CareerSetup::kFinales.size() - 1; stage >= 0; --stage) {
        const int firstSong = stage == 0 ? 0 : CareerSetup::kFinales[stage - 1] + 1;
        const int finale = CareerSetup::kFinales[stage];
        if (AllCrowned(firstSong, finale - 1)) return finale;

        // A stage opens with the finale before it, and the first with its own first song.
        const int opener = std::max(firstSong - 1, 0);
        if (AllCrowned(opener, opener) || (stage == 0 && openFirstStage)) return finale - 1;
    }
    return 0;
}

void CareerRecord::SetCompleted(int song) {
    if (song < 0 || song >= kMaxSongs) return;
    songs[song].completed = true;
    if (std::ranges::all_of(songs, &SongProgress::completed)) Award(Achievement::CareerCompleted);
}

void CareerRecord::CountCustomizationChange() {
    if (customizationChanges < INT32_MAX) ++customizationChanges;
    if (customizationChanges >= kChangesForAchievement) Award(Achievement::TenOutfitChanges);
}

void CareerRecord::CheckStageAchievements() const {
    if (HasScoreFromSong(CareerSetup::kFinales[0])) Award(Achievement::FirstStageFinale);
    if (HasScoreFromSong(CareerSetup::kFinales[1])) Award(Achievement::SecondStageFinale);
    if (AllCrowned(0, kLastSong, Crown::Gold)) Award(Achievement::EverySongGold);
    if (AllCrowned(0, kLastSong)) Award(Achievement::EverySongCrowned);
}

void CareerRecord::UnlockSongReward(int song) {
    if (song < 0 || song >= kMaxSongs) return;
    // A character without a start outfit begins one step earlier, and so earns the first meshes too.
    const StartOutfit* own = customization.FindStartOutfit();
    const StartOutfit start = own ? *own : StartOutfit{.hair = -1, .clothes = -1};
    const auto unlock = [this](Slot slot, int from, int steps) {
        if (steps > 0) customization.SetMeshFlag(slot, from + steps, true);
    };

    const Reward& reward = kRewards[song];
    unlock(Slot::Hair, start.hair, reward.hair);
    unlock(Slot::Glasses, 0, reward.glasses);
    unlock(Slot::UpperBody, start.clothes, reward.upperBody);
    unlock(Slot::LowerBody, start.clothes, reward.lowerBody);
    unlock(Slot::Shoes, start.clothes, reward.shoes);
}

bool CareerRecord::ShowStorySegment(int segment, bool popsItself) {
    GameLogic& logic = GameLogic::Instance();
    if (logic.GetGameMode() != GameMode::Career || !IsStorySegment(segment) || storyShown[segment]) {
        MessageServer::Instance().SendMessage("storymode/popup close", Variant(segment));
        return false;
    }
    storyShown[segment] = segment != kStorySegmentShownEveryTime;
    RequestPush(GameStateParameters("StoryModeOverlay").SetInt("storysegment", segment).SetInt("selfpop", popsItself));
    logic.storyPopupShown = true;
    return true;
}

bool CareerRecord::IsStorySegmentShown(int segment) const {
    return IsStorySegment(segment) && storyShown[segment];
}

}  // namespace tavrolo
