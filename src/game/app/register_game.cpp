#include "game/app/register_game.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/files/data_file_system.h"
#include "engine/data/files/file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/data/settings/settings.h"
#include "engine/frame/environment.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/frame/time_info.h"
#include "engine/input/input_controller.h"
#include "engine/input/input_devices.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/register_classes.h"
#include "game/dance/hud/voice_over_manager.h"
#include "game/dance/judging/dancing_input_manager.h"
#include "game/dance/judging/register_classes.h"
#include "game/dance/state/dance_state.h"
#include "game/frontend/register_classes.h"
#include "game/menu/register_classes.h"
#include "game/services/audio/audio_player.h"
#include "game/services/register_classes.h"
#include "game/services/rules/game_settings.h"
#include "game/services/rules/leaderboards.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song.h"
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
#include "game/tools/songeditor/song_editor.h"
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
    // Those that the runner has made already keep their place.
    CastManager::Instance();
    FileSystem::Instance();
    MessageServer::Instance();
    Settings::Instance();
    Environment::Instance();
    KeyboardInput::Instance();
    MouseInput::Instance();
    InputController::Instance();
    DataFileSystem::Instance();
    MouseCursor::Instance();
    SinewResourceManager::Instance();
    RenderDevice::Instance();
    ShaderManager::Instance();
    TextManager::Instance();
    TextDisplay::Instance();
    TextureManager::Instance();
    TimeInfo::Instance();
    RenderEngine::Instance();
    AudioPlayer::Instance();
    FxManager::Instance();
    // The stage's geometry is read file by file; what it leaves for the frame is kept here.
    SplineElementList::Instance();
    GimgDrawList::Instance();
    AudienceManager::Instance();
    CameraManager::Instance();
    CharacterManager::Instance();
    CustomizationManager::Instance();
    DancingInputManager::Instance();
    PostProcessing::Instance();
    GameData::Instance();
    GameSettings::Instance();
    GestureManager::Instance();
    Song::Instance();
    SongList::Instance();
    Leaderboards::Instance();
    VoiceOverManager::Instance();
    SongEditor::Instance();
}

}  // namespace tavrolo
