#pragma once

#include <array>
#include <cstdint>

#include "game/services/rules/game_types.h"
#include "game/services/wardrobe/customization_options.h"

namespace tavrolo {

/// One player's way through the career. Writing to a song or category that is not ranked is ignored, and asking about
/// one gives no score and no crown. Achievements go to the profile of player 0.
class CareerRecord {
public:
    static constexpr int kStorySegmentCount = 9;

    void Reset() { *this = {}; }
    void Serialize(SaveStream& stream);

    void SetBestScore(int song, ControlCategory category, int score);
    /// 0 when never played.
    int GetCategoryScore(int song, ControlCategory category) const;
    /// Over all categories.
    int GetBestScore(int song) const;
    /// Over all songs.
    int GetTotalScore(ControlCategory category) const;

    /// True when any category has a score of 0 or more.
    bool HasScore(int song) const;
    /// True when any category has been played, whatever the score.
    bool HasAnyScore(int song) const;
    bool HasScoreFromSong(int firstSong) const;

    /// Measured against the limits in the song list.
    Crown GetCategoryCrown(int song, ControlCategory category) const;
    Crown GetSongCrown(int song) const;

    /// The last song that the stage map offers. Until the first song is crowned that is the first song, unless
    /// `openFirstStage` is set.
    int GetHighestReachableSong(bool openFirstStage) const;

    bool IsCompleted(int song) const { return GetSong(song).completed; }
    void SetCompleted(int song);
    void CountCustomizationChange();
    /// For the end of a career song.
    void CheckStageAchievements() const;

    /// Unlocks the clothes that finishing the song earns this character.
    void UnlockSongReward(int song);

    /// In Career, pushes the story overlay for a segment that this record has not seen. Otherwise answers at once with
    /// "storymode/popup close", as the overlay would have, and returns false.
    bool ShowStorySegment(int segment, bool popsItself);
    bool IsStorySegmentShown(int segment) const;

    bool inUse = false;
    /// Its name is the player's.
    CustomizationOptions customization;
    /// The player has yet to settle on a name and a look.
    bool customizationPending = true;
    /// Training starts with its spoken introduction. Nothing ever clears this.
    bool trainingIntro = true;
    bool howToPlayShown = false;
    bool danceMatHowToPlayShown = false;

private:
    static constexpr int32_t kNeverPlayed = -1;

    struct SongProgress {
        std::array<int32_t, kRankedCategoryCount> bestScores = {kNeverPlayed, kNeverPlayed, kNeverPlayed};
        bool completed = false;
    };

    SongProgress GetSong(int song) const { return song >= 0 && song < kMaxSongs ? songs[song] : SongProgress{}; }
    bool AllCrowned(int firstSong, int lastSong, Crown atLeast = Crown::Bronze) const;

    /// Unused, but part of the file.
    bool spareFlag = true;
    std::array<SongProgress, kMaxSongs> songs;
    std::array<bool, kStorySegmentCount> storyShown = {};
    int32_t customizationChanges = 0;
};

}  // namespace tavrolo
