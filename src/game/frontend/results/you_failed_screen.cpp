#include "game/frontend/results/you_failed_screen.h"

#include "engine/data/messages/message_server.h"
#include "engine/text/text_manager.h"
#include "game/frontend/ingame/front_end_request.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/popup_texts.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

constexpr int kHeadlineText = 10075;
constexpr int kMainMenuText = 10024;
constexpr const char* kQuestion = "Menu/YouFailedScreen/BackMainMenu";

bool IsCareerWithoutScore() {
    return GameLogic::Instance().IsCareerMode() && !GameData::Instance().GetCurrentCareerRecord().HasScoreFromSong(0);
}

}  // namespace

YouFailedScreen::YouFailedScreen(ResultPanelOwner& owner)
    : ResultPanel(owner,
                  {.name = "YouFailedScreen", .headlineTextId = kHeadlineText, .height = 300, .choiceWidth = 200}) {
    picture->SetTexture(GetPictureFile(ResultPicture::Bad));
    headline->SetText("[align hcenter]" + TextManager::Instance().GetText(kHeadlineText) + "[/align]");
    AddPanelOrnament();
    FinishBuilding();
}

void YouFailedScreen::Arrange() {
    // Replay has the focus first, so that GoOn takes it over from there.
    menu->SetFocus(replay);
    const GameLogic& logic = GameLogic::Instance();
    const bool career = logic.IsCareerMode();
    const bool showsPicture = !logic.IsMultiplayerMode() && logic.GetGameMode() != GameMode::Quickplay;
    picture->SetVisible(showsPicture);
    voiceOverBox->SetVisible(career);
    if (!logic.IsMultiplayerMode()) ornament->SetVisible(!showsPicture);
    if (IsCareerWithoutScore()) goOn->SetTextId(kMainMenuText);
    if (!career) container->SetPosition(VPoint(0, 50));
}

void YouFailedScreen::OnContinuePressed() {
    if (!IsCareerWithoutScore()) return ChooseContinue();
    if (asking) return;

    SetAsking(true);
    const TextManager& texts = TextManager::Instance();
    MessageBoxState::ShowOkayCancel(kQuestion, {}, texts.GetText(kReallyLeaveText), texts.GetText(kCancelText),
                                    texts.GetText(kConfirmText), false);
}

void YouFailedScreen::SetAsking(bool on) {
    asking = on;
    owner.SetVoiceOverVisible(!on);
}

bool YouFailedScreen::OnMessage(MessageId id, const Variant& data) {
    if (!AcceptsChoices()) return false;
    if (IsMessage(id, String(kQuestion) + "/cancel")) {
        SetAsking(false);
        return false;
    }
    if (IsMessage(id, String(kQuestion) + "/continue")) {
        SetAsking(false);
        owner.ClearVoiceOver();
        ChooseContinue();
        RequestFrontEnd();
        return true;
    }
    return ResultPanel::OnMessage(id, data);
}

}  // namespace tavrolo
