#include "game/frontend/career/stage_map_screen.h"

#include <utility>

#include "engine/data/messages/message_server.h"
#include "game/frontend/career/training_screens.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/effects/highlight_effects.h"
#include "game/menu/effects/menu_scale_up_effect.h"
#include "game/menu/menu_input.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"

namespace tavrolo {
namespace {

constexpr const char* kStagePointedAt = "menu/stagemap/mouseOverStage";
constexpr const char* kStageChosen = "menu/stagemap/selectStage";
constexpr const char* kSongChosen = "menu/stagemap/songInfo";
constexpr const char* kSongChosenWithoutLesson = "menu/stagemap/songInfoWithoutTut";
constexpr const char* kTrainingChosen = "tavrolo/menu/training/";
constexpr const char* kHaloPicture = "[CP]/Menu/Textures/cloth_hover.TGA";

constexpr int kFirstStageText = 11000;
constexpr int kBackToMainMenuText = 100024;
constexpr int kStarLevels = 5;

struct Stage {
    /// How the names of its levels begin.
    const char* code;
    const char* picture;
};
constexpr Stage kStages[StageMapScreen::kStageCount] = {
    {"TR", "training"},   {"ST", "streetstage"},  {"TU", "Undergroundstage"}, {"DC", "discostage"},
    {"YS", "Yachtstage"}, {"AS", "Airportstage"}, {"HS", "Helistage"},        {"TS", "tvstage"},
};
/// The stage of each button, in the order of the digits in their names, which is also the order in which they pop up
/// and in which they follow one another.
constexpr int kButtonStages[StageMapScreen::kStageCount] = {1, 4, 3, 5, 7, 0, 6, 2};
constexpr int kStudio = 0;
constexpr int kStreet = 1;
/// Where the focus waits while the map is not shown.
constexpr const char* kParkedFocus = "Container/Select3";

constexpr int kFirstVisitStory = 1;
constexpr int kNewCrownStory = 4;
constexpr int kEndingStory = 8;
/// Told before the song, the first time that it is chosen.
constexpr struct { int song, segment; } kSongStories[] = {{5, 5}, {12, 6}, {19, 7}};

CareerRecord& Career() {
    return GameData::Instance().GetCurrentCareerRecord();
}

bool IsReached(int song) {
    return song <= Career().GetHighestReachableSong(false);
}

/// A stage's songs are the first in the list that play on it.
std::optional<int> FindSong(int stage, int row) {
    const SongList& songs = SongList::Instance();
    for (int song = 0; stage != kStudio && song < songs.GetSongCount(); ++song) {
        if (songs.GetSong(song).associatedLevel.StartsWith(kStages[stage].code) && row-- == 0) return song;
    }
    return std::nullopt;
}

String GetStagePicture(int stage) {
    return String::CreateFormatted("[CP]/Menu/Textures/stages/info/%s.tga", kStages[stage].picture);
}

String GetStarsPicture(int level) {
    return String::CreateFormatted("[CP]/Menu/Textures/%dstars.TGA", std::clamp(level, 0, kStarLevels - 1) + 1);
}

/// A song's number in an action, where no song is -1.
String WithSong(const char* action, std::optional<int> song) {
    return action + std::to_string(song.value_or(-1));
}

void PopUpAfter(MenuItem& item, float seconds) {
    item.AddEffect<MenuScaleUpEffect>(MenuEvent::Shown)->delay = seconds;
}

/// Returns the container.
MenuItem* AddStagePanel(Menu& menu) {
    MenuItem* container = menu.Add("Container");
    container->SetSize(VPoint(1024, 576));
    menu.Add<MenuScaleImage>("Container/BackgroundPicture", container);
    menu.Add<MenuImage>("Container/StagePicture", container);
    AddBackButton(menu, VPoint(180, 475), nullptr, false);  // Over the map's own, which a popup keeps from the pointer.
    return container;
}

}  // namespace

StageMapScreen::CrownImages StageMapScreen::CrownImages::AddTo(Menu& menu, MenuItem* parent, int row) {
    CrownImages crowns;
    char letter = 'a';
    for (MenuImage*& image : crowns.images) {
        image =
            menu.Add<MenuImage>(parent->GetName() + String::CreateFormatted("/Crown%d%c", row + 1, letter++), parent);
    }
    return crowns;
}

void StageMapScreen::CrownImages::Show(std::optional<int> song) const {
    const MenuImage* shown = song ? images[static_cast<int>(Career().GetSongCrown(*song)) + 1] : nullptr;
    for (MenuImage* image : images) image->SetVisible(image == shown);
}

void StageMapScreen::Create() {
    pictures.clear();
    pictures.push_back(LoadMenuTexture(kHaloPicture));
    for (int level = 0; level < kStarLevels; ++level) pictures.push_back(LoadMenuTexture(GetStarsPicture(level)));
    for (int stage = 0; stage < kStageCount; ++stage) pictures.push_back(LoadMenuTexture(GetStagePicture(stage)));

    MenuScreen::Create();

    // The song menu starts out on the street, and the songs there may be chosen without their lesson.
    FillSongMenu(kStreet);
    for (int row = 0; row < kSongsPerStage; ++row) {
        songRows[row].withoutLesson->SetEventAction(MenuEvent::Activated,
                                                    WithSong(kSongChosenWithoutLesson, FindSong(kStreet, row)));
    }
}

void StageMapScreen::Destroy() {
    MenuScreen::Destroy();
    pictures.clear();
}

void StageMapScreen::Build() {
    MenuItem* container = menu->Add("Container");
    container->SetSize(VPoint(1024, 576));
    PopUpAfter(*menu->Add<MenuImage>("Container/BackgroundImage", container), 0.1f);
    AddStageButtons(container);
    AddStagePopup();
    AddBackButton(*menu, VPoint(180, 475), nullptr, false);
    BuildSongMenu();
    BuildTrainingMenu();
}

void StageMapScreen::AddStageButtons(MenuItem* container) {
    constexpr URect kFirstPlace = VRect(100, 100, 100, 100);  // The cast moves each to its stage.
    for (int digit = 0; digit < kStageCount; ++digit) {
        const int stage = kButtonStages[digit];
        const String number = std::to_string(stage);
        const String name = std::to_string(digit);

        auto* locked = menu->Add<MenuImage>("Container/Locked" + name, container);
        locked->SetArea(kFirstPlace);
        locked->SetVisible(false);

        MenuItem* button = menu->Add<MenuScaleButton>("Container/Select" + name, container);
        button->SetArea(kFirstPlace);
        button->SetEventAction(MenuEvent::Activated, kStageChosen + number);
        button->SetEventAction(MenuEvent::Focused, kStagePointedAt + number);
        button->SetEventAction(MenuEvent::SelectionChanged, kStagePointedAt + number);
        auto* halo = button->AddEffect<MenuDrawImageEffect>(MenuEvent::Focused);
        halo->SetTexture(kHaloPicture);
        halo->area = VRect(-12, -12, 124, 124);  // Centred on the button, and 12 units beyond it all round.
        PopUpAfter(*button, 0.1f * static_cast<float>(digit + 1));
        stageButtons[stage] = button;
    }
    for (int digit = 0; digit < kStageCount; ++digit) {
        MenuItem* button = stageButtons[kButtonStages[digit]];
        button->previous = stageButtons[kButtonStages[(digit + kStageCount - 1) % kStageCount]]->GetIndex();
        button->next = stageButtons[kButtonStages[(digit + 1) % kStageCount]]->GetIndex();
    }
}

void StageMapScreen::AddStagePopup() {
    stagePopup = menu->Add("PopupContainer");
    PopUpAfter(*stagePopup, 0.9f);
    menu->Add<MenuScaleImage>("PopupContainer/Background1", stagePopup);
    menu->Add<MenuScaleImage>("PopupContainer/Background2", stagePopup);
    stageName = menu->Add<MenuText>("PopupContainer/StageName", stagePopup);
    for (int row = 0; row < kSongsPerStage; ++row) popupCrowns[row] = CrownImages::AddTo(*menu, stagePopup, row);
}

void StageMapScreen::BuildSongMenu() {
    songMenu = AddPopup("StageMapSongSelectionMenu");
    MenuItem* container = AddStagePanel(*songMenu);
    stagePicture = songMenu->Find<MenuImage>("Container/StagePicture");
    for (int row = 0; row < kSongsPerStage; ++row) {
        const String number = std::to_string(row + 1);
        songRows[row] = {AddTextChoice(*songMenu, "Container/Song" + number + "Name", container),
                         songMenu->Add<MenuText>("Container/ScoreSong" + number, container),
                         songMenu->Add<MenuImage>("Container/Stars/Song" + number, container),
                         CrownImages::AddTo(*songMenu, container, row)};
    }
    // Never focusable: the lessons are not skipped from here.
    for (int row = 0; row < kSongsPerStage; ++row) {
        songRows[row].withoutLesson =
            songMenu->Add<MenuText>(String::CreateFormatted("Container/Song%dWithoutTut", row + 1), container);
    }
}

void StageMapScreen::BuildTrainingMenu() {
    trainingMenu = AddPopup("StageMapTrainingSelectionMenu");
    MenuItem* container = AddStagePanel(*trainingMenu);
    for (const TrainingChoice& choice : kTrainingChoices) {
        AddTextChoice(*trainingMenu, choice.itemName, container, String(kTrainingChosen) + choice.action)
            ->SetTextId(choice.textId);
    }
}

void StageMapScreen::Enter(ScreenId previous) {
    if (!Career().HasScoreFromSong(0)) return FrontEndHost::StartDance(0);

    MenuScreen::Enter(previous);
    stagePopup->SetVisible(false);
    stageName->SetVisible(false);
    GameLogic::Instance().trainingFlag = false;
    ApplyGating();
    stageButtons[kStreet]->FireEvent(MenuEvent::SelectionChanged);
    // The host passes on no message while a screen enters, so the street's own cannot show its popup yet.
    ShowStagePopup(kStreet);
    menu->ClearFocus();
}

void StageMapScreen::ApplyGating() {
    for (int stage = 0; stage < kStageCount; ++stage) {
        bool open = stage == kStudio;
        for (int row = 0; row < kSongsPerStage && !open; ++row) {
            const std::optional<int> song = FindSong(stage, row);
            open = song && IsReached(*song);
        }
        stageButtons[stage]->SetFocusable(open);
        if (open) stageButtons[stage]->FireEvent(MenuEvent::FocusLost);
    }
}

void StageMapScreen::OnEntered() {
    menu->SetFocus(stageButtons[kStreet]);
}

void StageMapScreen::Leave(ScreenId next) {
    menu->SetFocusByName(kParkedFocus);
    MenuScreen::Leave(next);
}

bool StageMapScreen::HandleInput(float /*dt*/) {
    return IsActionOn(GameAction::kMenuBack) && Back();
}

bool StageMapScreen::Back() {
    if (ClosePopups()) return true;
    GoBack();
    return false;
}

void StageMapScreen::GoBack() {
    AskToConfirm("tavrolo/menu/stagemap/backtoMainMenu", kBackToMainMenuText);
}

void StageMapScreen::Update(float /*dt*/) {
    GameLogic& logic = GameLogic::Instance();
    CareerRecord& career = Career();
    if (!career.HasScoreFromSong(0)) return;

    if (logic.lastSongCrowned) {
        if (!career.IsStorySegmentShown(kEndingStory)) career.ShowStorySegment(kEndingStory, false);
    } else if (!career.IsStorySegmentShown(kFirstVisitStory) && !logic.storyPopupShown) {
        career.ShowStorySegment(kFirstVisitStory, true);
    } else if (logic.newCrown && !logic.storyPopupShown) {
        logic.newCrown = false;
        career.ShowStorySegment(kNewCrownStory, true);
    } else if (!menu->GetFocusedItem()) {
        stagePopup->SetVisible(false);
    }
}

bool StageMapScreen::OnMessage(MessageId id, const Variant& data) {
    if (const std::optional<int> stage = GetMessageNumber(id, kStagePointedAt)) {
        if (*stage < kStageCount) ShowStagePopup(*stage);
        return false;
    }
    if (const std::optional<int> stage = GetMessageNumber(id, kStageChosen)) {
        if (*stage < kStageCount) OpenStage(*stage);
        return true;
    }
    if (const std::optional<int> song = GetMessageNumber(id, kSongChosen)) {
        if (*song < 0) return false;
        ChooseSong(*song);
        return true;
    }
    if (IsMessage(id, "storymode/popup close")) return OnStoryClosed(data.GetOr(-1));

    const auto leaveFor = [&](ScreenId screen) {
        host.openedFromTraining = GameLogic::Instance().trainingFlag = screen != ScreenId::MainMenu;
        host.RequestScreen(screen);
        return true;
    };
    for (const TrainingChoice& choice : kTrainingChoices) {
        if (IsMessage(id, String(kTrainingChosen) + choice.action)) return leaveFor(choice.screen);
    }
    if (IsMessage(id, "tavrolo/menu/stagemap/backtoMainMenu/continue")) return leaveFor(ScreenId::MainMenu);
    // The panels' back buttons say the same as the map's.
    if (IsMessage(id, kMenuBackMessage)) {
        Back();
        return false;
    }
    return MenuScreen::OnMessage(id, data);
}

void StageMapScreen::ShowStagePopup(int stage) {
    stagePopup->SetVisible(stage >= 0);
    stageName->SetVisible(stage >= 0);
    if (stage < 0) return;
    stageName->SetTextId(kFirstStageText + stage);
    for (int row = 0; row < kSongsPerStage; ++row) popupCrowns[row].Show(FindSong(stage, row));
}

void StageMapScreen::FillSongMenu(int stage) {
    for (int row = 0; row < kSongsPerStage; ++row) {
        const SongRow& items = songRows[row];
        const std::optional<int> song = FindSong(stage, row);
        items.name->SetVisible(!!song);
        items.name->SetEventAction(MenuEvent::Activated, WithSong(kSongChosen, song));
        items.name->SetFocusable(IsReached(song.value_or(-1)));
        items.stars->SetVisible(!!song);
        if (!song) continue;
        items.name->SetTextId(kFirstSongText + *song);
        items.stars->SetTexture(GetStarsPicture(SongList::Instance().GetSong(*song).starLevel));
    }
    stagePicture->SetTexture(GetStagePicture(stage));
}

void StageMapScreen::ShowSongResults(int stage) {
    for (int row = 0; row < kSongsPerStage; ++row) {
        const SongRow& items = songRows[row];
        const std::optional<int> song = FindSong(stage, row);
        items.crowns.Show(song);
        items.score->SetVisible(!!song);
        if (song) items.score->SetText(std::to_string(Career().GetBestScore(*song)));
    }
}

void StageMapScreen::OpenStage(int stage) {
    if (stage < 1) return trainingMenu->SetVisible(true);
    FillSongMenu(stage);
    ShowSongResults(stage);
    songMenu->SetVisible(true);
    songMenu->SetFocus(songRows[0].name);
}

void StageMapScreen::ChooseSong(int song) {
    GameLogic& logic = GameLogic::Instance();
    logic.SetRound(0);
    logic.trainingFlag = false;
    for (const auto& story : kSongStories) {
        if (story.song == song && !Career().IsStorySegmentShown(story.segment)) {
            return static_cast<void>(Career().ShowStorySegment(story.segment, true));
        }
    }
    FrontEndHost::StartDance(song);
}

bool StageMapScreen::OnStoryClosed(int segment) {
    for (const auto& story : kSongStories) {
        if (story.segment != segment) continue;
        FrontEndHost::StartDance(story.song);
        return true;
    }
    if (segment != kEndingStory) return false;

    GameLogic::Instance().lastSongCrowned = false;
    RequestSwitch(GameStateParameters("CreditsState"));
    return true;
}

}  // namespace tavrolo
