#include "game/stage/level/register_classes.h"

#include "game/stage/audience/audience.h"
#include "game/stage/cameras/camera_stage_setup.h"
#include "game/stage/level/editable/editable_box.h"
#include "game/stage/level/elements/game_element_bin.h"
#include "game/stage/level/elements/general_game_element.h"
#include "game/stage/level/elements/global_character_information.h"
#include "game/stage/level/level_settings.h"
#include "game/stage/level/splines/spline_element.h"

namespace tavrolo {

void RegisterLevelClasses() {
    RegisterGameElement<Audience>("Audience");
    RegisterGameElement<CameraElement>("CameraElement");
    RegisterGameElement<GeneralGameElement>("GeneralGameElement");
    RegisterGameElement<GlobalCharacterInformation>("GlobalCharacterInformation");
    RegisterGameElement<SplineElement>("SplineElement");

    Factory<Object>::Instance().Register<CameraStageSetup>("CameraStageSetup");
    Factory<Object>::Instance().Register<LevelSettings>("LevelSettings");

    EditableObjectFactory::Instance().Register<EditableBox>("EditableBox");
    EditableObjectFactory::Instance().Register<EditableSpline>("EditableSpline");
}

}  // namespace tavrolo
