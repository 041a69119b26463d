#include "game/services/input/input_mapper_tavrolo_base.h"

#include "engine/input/input_controller.h"
#include "game/services/input/game_action.h"

namespace tavrolo {
namespace {

using namespace GameAction;

struct ActionName {
    const char* name;
    InputId id;
};

// Callers ask by these spellings, slips included.
constexpr ActionName kActionNames[] = {
    {"tavrolo/fp camera/rotate x", kCameraRotateX},
    {"tavrolo/fp camera/rotate y", kCameraRotateY},
    {"tavrolo/fp camera/move", kCameraMove},
    {"tavrolo/fp camera/strafe", kCameraStrafe},
    {"tavrolo/menu/menu pressed", kMenuPressed},
    {"tavrolo/menu/menu release", kMenuRelease},
    {"tavrolo/menu/menu back", kMenuBack},
    {"tavrolo/menu/menu forward", kMenuForward},
    {"tavrolo/menu/menu click left", kMenuClickLeft},
    {"tavrolo/menu/menu click up", kMenuClickUp},
    {"tavrolo/menu/menu click right", kMenuClickRight},
    {"tavrolo/menu/menu click down", kMenuClickDown},
    {"tavrolo/menu/menu enter", kMenuEnter},
    {"tavrolo/menu/menu pressed event", kMenuPressedEvent},
    {"tavrolo/menu/menu shoulder left up", kMenuShoulderLeftUp},
    {"tavrolo/menu/menu shoulder right up", kMenuShoulderRightUp},
    {"tavrolo/menu/menu customization color minus", kMenuColorMinus},
    {"tavrolo/menu/menu customization color plus", kMenuColorPlus},
    {"tavrolo/menu/textentry left", kTextEntryLeft},
    {"tavrolo/menu/textentry right", kTextEntryRight},
    {"tavrolo/menu/textentry up", kTextEntryUp},
    {"tavrolo/menu/textentry down", kTextEntryDown},
    {"tavrolo/menu/textentry confirm", kTextEntryConfirm},
    {"tavrolo/menu/textentry cancel", kTextEntryCancel},
    {"tavrolo/menu/pause", kMenuPause},
    {"tavrolo/menu/customization", kMenuCustomization},
    {"tavrolo/menu/mp join", kMenuJoin},
    {"tavrolo/menu/menu start game", kMenuStartGame},
    {"tavrolo/game state/back", kGameStateBack},
    {"tavrolo/cursor click", kCursorClick},
    {"tavrolo/cursor position x", kCursorPositionX},
    {"tavrolo/cursor position y", kCursorPositionY},
    {"tavrolo/debug toogle input", kDebugToggleInput},
    {"tavrolo/debug toogle debug console", kDebugToggleConsole},
    {"tavrolo/debug toggle metronome", kDebugToggleMetronome},
    {"tavrolo/debug toogle balanceboard", kDebugToggleBalanceBoard},
    {"tavrolo/accerleration x", kAccelerationX},
    {"tavrolo/accerleration y", kAccelerationY},
    {"tavrolo/accerleration z", kAccelerationZ},
    {"tavrolo/button 1", kButton1},
    {"tavrolo/button 2", kButton2},
    {"tavrolo/button 3", kButton3},
    {"tavrolo/button 4", kButton4},
    {"tavrolo/left none", kLeftStickCentred},
    {"tavrolo/left 1", kLeftStickLeft},
    {"tavrolo/left 2", kLeftStickUp},
    {"tavrolo/left 3", kLeftStickRight},
    {"tavrolo/left 4", kLeftStickDown},
    {"tavrolo/right none", kRightStickCentred},
    {"tavrolo/right 1", kRightStickLeft},
    {"tavrolo/right 2", kRightStickUp},
    {"tavrolo/right 3", kRightStickRight},
    {"tavrolo/right 4", kRightStickDown},
    {"tavrolo/dancemat left", kMatLeft},
    {"tavrolo/dancemat up", kMatUp},
    {"tavrolo/dancemat right", kMatRight},
    {"tavrolo/dancemat down", kMatDown},
    {"tavrolo/dancing restart", kDancingRestart},
    {"tavrolo/dancing change value", kDancingChangeValue},
    {"tavrolo/dance/skip intro", kSkipIntro},
    {"tavrolo/render test rotate x", kRenderTestRotateX},
    {"tavrolo/render test rotate y", kRenderTestRotateY},
    {"tavrolo/render test rotate object", kRenderTestRotateObject},
    {"tavrolo/render test move object", kRenderTestMoveObject},
    {"tavrolo/song editor/activate", kSongEditorActivate},
    {"tavrolo/song editor/playstop", kSongEditorPlayStop},
    {"tavrolo/credits exit", kCreditsExit},
};

}  // namespace

InputMapperTavroloBase::InputMapperTavroloBase() {
    InputController& controller = InputController::Instance();
    for (const ActionName& action : kActionNames) controller.SetId(action.name, action.id);
}

}  // namespace tavrolo
