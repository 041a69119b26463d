#include "game/frontend/screens/current_player.h"

#include "engine/text/text_manager.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/services/rules/game_logic.h"
#include "game/services/save/game_data.h"

namespace tavrolo {

CustomizationOptions& GetCurrentPlayersLook() {
    const GameLogic& logic = GameLogic::Instance();
    GameData& data = GameData::Instance();
    return logic.IsCareerMode() ? data.GetCurrentCareerRecord().customization
                                : data.GetCustomizationOptions(logic.customizationSlot);
}

String GetDefaultPlayerName() {
    return TextManager::Instance().GetText(kFirstPlayerNameText + GameLogic::Instance().customizationSlot);
}

void SelectController(int controller) {
    GameLogic::Instance().ClearControllerFlags();
    GameLogic::Instance().SetControllerFlag(controller, true);
}

}  // namespace tavrolo
