#include "game/frontend/career/training_screens.h"

#include "engine/data/messages/message_server.h"
#include "game/menu/standard_parts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"

namespace tavrolo {
namespace {

String ActionOf(const TrainingChoice& choice) {
    return String("tavrolo/menu/") + choice.action;
}

}  // namespace

void AddStudioBackButton(Menu& menu) {
    AddBackButton(menu, VPoint(180, 475), nullptr, false);
}

void TrainingScreen::FillRing() {
    for (const TrainingChoice& choice : kTrainingChoices) ringMenu->AddEntry(choice.textId, ActionOf(choice));
}

void TrainingScreen::GoBack() {
    if (GameLogic::Instance().IsCareerMode()) return host.RequestScreen(ScreenId::StageMap);
    RingScreen::GoBack();
}

bool TrainingScreen::OnMessage(MessageId id, const Variant& data) {
    for (const TrainingChoice& choice : kTrainingChoices) {
        if (!IsMessage(id, ActionOf(choice))) continue;
        host.RequestScreen(choice.screen);
        return true;
    }
    return RingScreen::OnMessage(id, data);
}

void TrainingSongSelectionScreen::FillRing() {
    AddSongs(GameData::Instance().GetCurrentCareerRecord().GetHighestReachableSong(false) + 1);
}

}  // namespace tavrolo
