#include "game/dance/state/announcer.h"

#include <algorithm>
#include <span>

#include "game/dance/hud/voice_over_manager.h"
#include "game/services/audio/audio_player.h"
#include "game/services/audio/audio_player_data.h"
#include "game/services/rules/game_settings.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

struct Situation {
    int key;
    int subKey = 0;
};
constexpr Situation kWelcome{18000};
constexpr Situation kGreatResult{18700, 18700};
constexpr Situation kFairResult{18700, 18750};
constexpr Situation kPoorResult{18700, 18780};
constexpr Situation kCheckpointWon{18920};
constexpr Situation kTrainingWelcome{18800};
constexpr Situation kTrainingGreat{18850};
constexpr Situation kTrainingFair{18870};
constexpr Situation kTrainingPoor{18880};
constexpr Situation kLongStreak{18300};
constexpr Situation kStreak{18400};
constexpr Situation kManyMisses{18500};

struct Lines {
    SoundId first;
    SoundId last;
    Situation situation;
    bool openAtOnce = true;
};
constexpr Lines kCheckpointLines[] = {
    {18920, 18920, kCheckpointWon}, {18900, 18901, {18900}}, {18902, 18903, {18902}}, {18904, 18905, {18904}},
    {18906, 18907, {18906}},        {18908, 18910, {18908}}, {18911, 18913, {18911}},
};
constexpr Lines kCareerLines[] = {
    {18000, 18008, kWelcome}, {18700, 18710, kGreatResult}, {18750, 18757, kFairResult}, {18780, 18791, kPoorResult}};
constexpr Lines kPartyLines[] = {{18780, 18791, kPoorResult}};
constexpr Lines kTrainingLines[] = {
    {18850, 18855, kTrainingGreat},     {18870, 18873, kTrainingFair},      {18880, 18885, kTrainingPoor},
    {18800, 18803, kTrainingWelcome},   {18500, 18506, kManyMisses, false}, {18410, 18412, kManyMisses, false},
    {18300, 18309, kLongStreak, false}, {18401, 18409, kStreak, false},
};

constexpr const char* kCareerGroup = "DanceState/VoiceOver/Career";
constexpr const char* kPartyGroup = "DanceState/VoiceOver/MP";
constexpr const char* kTrainingGroup = "DanceState/VoiceOver/Training";
/// No line of this build is in it, but a dance leaves it unloaded all the same.
constexpr const char* kTutorialGroup = "DanceState/VoiceOver/Tutorial";

void Register(const char* group, std::span<const Lines> table) {
    AudioPlayer::Instance().SetCurrentGroup(group);
    for (const Lines& lines : table) {
        VoiceOverManager::Instance().RegisterRange(lines.first, lines.last, lines.situation.key, lines.situation.subKey,
                                                   lines.openAtOnce);
    }
    AudioPlayer::Instance().SetCurrentGroup({});
}

SoundId Say(Situation situation) {
    return VoiceOverManager::Instance().QueueRandom(situation.key, situation.subKey);
}

/// From the bottom middle, wherever the display rests.
void SayAt(Situation situation, const Vector2& position, const Vector2& size) {
    VoiceOverManager::Instance().SetDisplayLayout(Align::Bottom, Align::Bottom);
    VoiceOverManager::Instance().SetDisplayPosition(position.x, position.y);
    VoiceOverManager::Instance().SetDisplaySize(size.x, size.y);
    Say(situation);
}

void SayOverMusic(Situation situation) {
    AudioPlayerData* sound = AudioPlayer::Instance().GetSoundData(Say(situation));
    Song& song = Song::Instance();
    if (sound && song.GetMusicVolume() > 0.5f && GameSettings::Instance().GetSfxVolume() > 0.5f) {
        song.RampMusicVolume(sound->GetLength(), 0.4f);
    }
}

}  // namespace

void Announcer::Load() {
    VoiceOverManager::Instance().CreateDisplay();
    if (IsCareer() && IsCheckpointSong()) Register(kCareerGroup, kCheckpointLines);
    if (IsCareer() && !IsTraining()) Register(kCareerGroup, kCareerLines);
    if (!IsCareer()) Register(kPartyGroup, kPartyLines);
    if (IsTraining()) Register(kTrainingGroup, kTrainingLines);
}

void Announcer::Unload() {
    ClearVoiceOver();
    VoiceOverManager::Instance().Shutdown();
    for (const char* group : {kTutorialGroup, kTrainingGroup, kPartyGroup, kCareerGroup}) {
        AudioPlayer::Instance().UnloadGroup(group);
    }
}

void Announcer::Welcome() {
    const bool speaks =
        IsTraining() ? GameData::Instance().GetCurrentCareerRecord().trainingIntro : IsCareer() && !IsCheckpointSong();
    if (!speaks) return;
    VoiceOverManager::Instance().SetDisplayLayout(Align::Top, Align::Top);
    Say(IsTraining() ? kTrainingWelcome : kWelcome);
}

void Announcer::Coach(DancingController& pupil, float dt) {
    trainingFeedbackTime += dt;
    if (trainingFeedbackTime < trainingFeedbackInterval) return;
    trainingFeedbackTime = 0;
    if (!VoiceOverManager::Instance().IsQueueShorterThan(1)) return;

    const int scale = Song::Instance().GetRecord().complexity + 1;
    const int streak = 15 * scale;
    const int combo = pupil.GetCombo();
    if (combo < streak) trainingPraiseGiven = false;

    if (combo <= -8 * scale) {
        SayOverMusic(kManyMisses);
        pupil.SetCombo(0);
    } else if (combo >= 2 * streak) {
        SayOverMusic(kLongStreak);
        pupil.SetCombo(streak + 2);
    } else if (combo >= streak && !trainingPraiseGiven) {
        SayOverMusic(kStreak);
        trainingPraiseGiven = true;
    }
}

void Announcer::CommentOnFailure() {
    if (IsTraining() || IsCareer()) SayAt(IsTraining() ? kTrainingPoor : kPoorResult, {0, -60}, {500, 50});
}

ResultPicture Announcer::CommentOnResult(Crown crown) {
    const Crown good = IsTraining() ? Crown::Gold : Crown::Silver;
    const ResultPicture verdict = crown == Crown::None ? ResultPicture::Bad
                                  : crown < good       ? ResultPicture::Neutral
                                                       : ResultPicture::Good;

    if (!IsTraining() && SayCheckpointLine(crown == Crown::None ? CheckpointMoment::Lost : CheckpointMoment::Won)) {
        return verdict;
    }
    constexpr Situation kComments[2][3] = {{kPoorResult, kFairResult, kGreatResult},
                                           {kTrainingPoor, kTrainingFair, kTrainingGreat}};
    SayAt(kComments[IsTraining()][static_cast<int>(verdict)], {22, 20}, {600, 100});
    return verdict;
}

bool Announcer::SayCheckpointLine(CheckpointMoment moment) {
    // By the career's stage that the song ends.
    constexpr std::pair<int, Situation> kStages[] = {{5, {18900}}, {12, {18904}}, {19, {18908}}};
    constexpr Situation kAsides[] = {{18902}, {18906}, {18911}};

    const int song = Song::Instance().GetRecord().index;
    const auto stage = std::ranges::find(kStages, song, &std::pair<int, Situation>::first);
    if (stage == std::end(kStages)) return false;
    switch (moment) {
    case CheckpointMoment::Aside: Say(kAsides[stage - std::begin(kStages)]); break;
    case CheckpointMoment::Lost: SayAt(stage->second, {0, 20}, {500, 100}); break;
    case CheckpointMoment::Won: SayAt(kCheckpointWon, {0, 20}, {500, 100}); break;
    }
    return true;
}

void Announcer::ClearVoiceOver() {
    VoiceOverManager::Instance().Clear();
}

void Announcer::SetVoiceOverVisible(bool visible) {
    VoiceOverManager::Instance().SetDisplayVisible(visible);
}

}  // namespace tavrolo
