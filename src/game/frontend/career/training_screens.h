#pragma once

#include "game/frontend/screens/song_ring_screen.h"

namespace tavrolo {

/// The studio's pages keep their back button where the standard parts put it.
void AddStudioBackButton(Menu& menu);

/// Leads to the dressing room, the training songs and the options.
class TrainingScreen : public RingScreen {
public:
    explicit TrainingScreen(FrontEndHost& host) : RingScreen(host, "TrainingMenu", ScreenId::SelectSong) {}

    bool OnMessage(MessageId id, const Variant& data) override;

private:
    void AddRingBackButton() override { AddStudioBackButton(*menu); }
    void FillRing() override;
    void GoBack() override;
};

/// The songs that the current career has reached, to be danced in the studio.
class TrainingSongSelectionScreen : public SongRingScreen {
public:
    explicit TrainingSongSelectionScreen(FrontEndHost& host)
        : SongRingScreen(host, "TrainingSongSelectionMenu", ScreenId::StageMap) {}

private:
    void AddRingBackButton() override { AddStudioBackButton(*menu); }
    void FillRing() override;
    void StartSong(int entry) override { FrontEndHost::StartDance(entry, true); }
};

/// What there is to do at the studio. Each menu that offers these puts its own prefix before the action.
struct TrainingChoice {
    int textId;
    const char* action;
    const char* itemName;
    ScreenId screen;
};
inline constexpr TrainingChoice kTrainingChoices[] = {
    {10062, "styling", "Container/Styling", ScreenId::Customization},
    {10067, "trainSong", "Container/TrainSong", ScreenId::TrainingSongSelection},
    {10068, "options", "Container/Options", ScreenId::Options},
};

}  // namespace tavrolo
