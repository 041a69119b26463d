#pragma once

#include <array>

#include "game/frontend/screens/menu_screen.h"

namespace tavrolo {

/// The career's map of the city. Its stages open as crowns are won, and it tells the story that they have earned.
/// Stage 0 is the training studio.
class StageMapScreen : public MenuScreen {
public:
    static constexpr int kStageCount = 8;
    static constexpr int kSongsPerStage = 3;

    explicit StageMapScreen(FrontEndHost& host) : MenuScreen(host, "StageMapMenu", ScreenId::MainMenu) {}

    void Create() override;
    void Destroy() override;
    /// A career without any score goes straight to its first song.
    void Enter(ScreenId previous) override;
    void OnEntered() override;
    void Leave(ScreenId next) override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    bool OnMessage(MessageId id, const Variant& data) override;

private:
    /// One picture for no crown and one for each metal, of which at most one shows.
    struct CrownImages {
        static CrownImages AddTo(Menu& menu, MenuItem* parent, int row);
        /// Nothing for no song.
        void Show(std::optional<int> song) const;

        std::array<MenuImage*, 4> images{};
    };

    struct SongRow {
        MenuText* name = nullptr;
        MenuText* score = nullptr;
        MenuImage* stars = nullptr;
        CrownImages crowns;
        MenuText* withoutLesson = nullptr;
    };

    void Build() override;
    void AddStageButtons(MenuItem* container);
    void AddStagePopup();
    void BuildSongMenu();
    void BuildTrainingMenu();
    void GoBack() override;
    /// Closes the open panel (true), or else asks whether to leave the career (false).
    bool Back();

    /// Opens the stages that the career has reached, each forgetting that it was lit, and closes the others.
    void ApplyGating();
    /// A negative stage hides it.
    void ShowStagePopup(int stage);
    /// The songs' names, where they lead, their stars and the stage's picture.
    void FillSongMenu(int stage);
    /// The songs' best scores and crowns in the current career.
    void ShowSongResults(int stage);
    void OpenStage(int stage);
    void ChooseSong(int song);
    bool OnStoryClosed(int segment);

    std::array<MenuItem*, kStageCount> stageButtons{};
    MenuItem* stagePopup = nullptr;
    MenuText* stageName = nullptr;
    std::array<CrownImages, kSongsPerStage> popupCrowns;

    Menu* songMenu = nullptr;
    MenuImage* stagePicture = nullptr;
    std::array<SongRow, kSongsPerStage> songRows;
    Menu* trainingMenu = nullptr;
    /// Kept loaded from `Create` to `Destroy`, so that opening a stage reads no file.
    std::vector<Ref<Texture>> pictures;
};

}  // namespace tavrolo
