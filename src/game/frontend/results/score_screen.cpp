#include "game/frontend/results/score_screen.h"

#include <algorithm>

#include "engine/text/text_manager.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

constexpr int kHeadlineText = 10070;
constexpr int kPointsText = 10027;

constexpr const char* kCrownNames[] = {"CroneBronze", "CroneSilver", "CroneGold"};
constexpr float kFirstCrownX = -120;
constexpr float kFirstCrownXBesideNoPicture = -40;
constexpr float kCrownSpacing = 75;

}  // namespace

ScoreScreen::ScoreScreen(ResultPanelOwner& owner)
    : ResultPanel(owner, {.name = "ScoreScreen",
                          .headlineTextId = kHeadlineText,
                          .height = 400,
                          .choiceWidth = 400,
                          .pictureFirst = true}) {
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i] = LoadMenuTexture(GetPictureFile(static_cast<ResultPicture>(i)));
        if (pictures[i]) pictures[i]->SetAddressing(AddressMode::Clamp);
    }
    SetResultPicture(ResultPicture::Neutral);
    AddCrowns();
    AddPanelOrnament();
    AddScoreRows();
    FinishBuilding();
}

void ScoreScreen::AddCrowns() {
    const GameLogic& logic = GameLogic::Instance();
    const ControlCategory category = GameLogic::GetControlCategory(logic.GetDeviceType(logic.customizationSlot));
    const PointsAndMedals limits = Song::Instance().GetRecord().GetPointsAndMedals(static_cast<int>(category));
    const int points[] = {limits.bronze, limits.silver, limits.gold};

    for (size_t i = 0; i < crowns.size(); ++i)
        crowns[i].image = AddToContainer<MenuImage>(kCrownNames[i], VPoint(10, 10));
    for (size_t i = 0; i < crowns.size(); ++i) {
        crowns[i].points = AddToContainer<MenuText>(String(kCrownNames[i]) + "Text", VPoint(40, 30));
        crowns[i].points->SetText(std::to_string(points[i]));
    }
}

void ScoreScreen::AddScoreRows() {
    constexpr float kRowHeight = 50;
    constexpr float kGap = 10;
    for (int i = 0; i < std::ssize(rows); ++i) {
        rows[i] = menu->Add<MenuText>(rowContainer->GetName() + "/Score" + std::to_string(i + 1), rowContainer);
        rows[i]->Place(VRect(0, static_cast<float>(i) * (kRowHeight + kGap), 400, kRowHeight));
        rows[i]->SetText(i < kTeamRow ? String::CreateFormatted("Player%d", i + 1) : String());
    }
}

void ScoreScreen::SetResultPicture(ResultPicture kind) {
    picture->SetTexture(GetPictureFile(kind), pictures[static_cast<int>(kind)]);
    picture->SetPosition(VPoint(kind == ResultPicture::Good ? -140 : -90, -130));
}

void ScoreScreen::HideScoreRows() {
    for (int i = 0; i < kTeamRow; ++i) rows[i]->SetVisible(false);
}

void ScoreScreen::SetScoreRow(int score, int row, const String& name) {
    if (row < 0 || row >= std::ssize(rows)) return;
    rows[row]->SetText(String::CreateFormatted(" %s : %i", name.CStr(), score) +
                       TextManager::Instance().GetText(kPointsText));
    rows[row]->SetVisible(true);
}

void ScoreScreen::Arrange() {
    const GameLogic& logic = GameLogic::Instance();
    const bool career = logic.IsCareerMode();
    const bool showsPicture = !logic.IsMultiplayerMode() && logic.GetGameMode() != GameMode::Quickplay;
    float x = career ? kFirstCrownX : kFirstCrownXBesideNoPicture;
    for (const CrownLimit& crown : crowns) {
        crown.image->SetPosition(VPoint(x, -130));
        crown.points->SetPosition(VPoint(x, -105));
        crown.image->SetVisible(career);
        crown.points->SetVisible(career);
        x += kCrownSpacing;
    }
    picture->SetVisible(showsPicture);
    voiceOverBox->SetVisible(showsPicture);
    // The cast leaves room for the picture.
    if (!career) container->SetPosition(VPoint(0, 0));
}

void ScoreScreen::Reset() {
    menu->SetVisible(false);
    ResultPanel::Reset();
}

void ScoreScreen::OnContinuePressed() {
    owner.ClearVoiceOver();
    ChooseContinue();
}

}  // namespace tavrolo
