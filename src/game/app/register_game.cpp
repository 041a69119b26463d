#include "game/app/register_game.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/files/data_file_system.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/register_classes.h"
#include "game/dance/judging/register_classes.h"
#include "game/dance/state/dance_state.h"
#include "game/frontend/register_classes.h"
#include "game/menu/register_classes.h"
#include "game/services/audio/audio_player.h"
#include "game/services/register_classes.h"
#include "game/services/rules/game_settings.h"
#include "game/services/rules/leaderboards.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"
#include "game/stage/audience/audience_manager.h"
#include "game/stage/cameras/camera_manager.h"
#include "game/stage/characters/character_manager.h"
#include "game/stage/characters/customization_manager.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/effects/post_processing.h"
#include "game/stage/level/gimg/gimg_draw_list.h"
#include "game/stage/level/register_classes.h"
#include "game/stage/level/splines/spline_element.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "game/tools/songeditor/song_editor_host.h"
#include "game/tools/teststates/register_test_states.h"

namespace tavrolo {

void RegisterGameClasses() {
    RegisterServiceClasses();
    RegisterMenuClasses();
    RegisterLevelClasses();
    RegisterEffectClasses();
    RegisterFrontEndClasses();
    RegisterGestureClasses();
    RegisterJudgingClasses();
    RegisterHudClasses();
    Factory<GameState>::Instance().Register<DanceState>("DanceState");
    RegisterTestStateClasses();
    RegisterSongEditorClasses();
}

void CreateGameSingletons() {
    CastManager::Instance();
    DataFileSystem::Instance();
    SinewResourceManager::Instance();
    TextManager::Instance();
    TextDisplay::Instance();
    AudioPlayer::Instance();
    CustomizationManager::Instance();
    CharacterManager::Instance();
    FxManager::Instance();
    PostProcessing::Instance();
    AudienceManager::Instance();
    CameraManager::Instance();
    SplineElementList::Instance();
    GimgDrawList::Instance();
    GameData::Instance();
    GameSettings::Instance();
    GestureManager::Instance();
    SongList::Instance();
    Leaderboards::Instance();
}

}  // namespace tavrolo
