#include "game/app/tavrolo_application.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/files/data_file_system.h"
#include "engine/data/files/file_system.h"
#include "engine/data/messages/message_server.h"
#include "engine/data/object/factory.h"
#include "engine/data/settings/settings.h"
#include "engine/foundation/log.h"
#include "engine/frame/engine_runner.h"
#include "engine/frame/environment.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/input/input_controller.h"
#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/app/platform_paths.h"
#include "game/app/register_game.h"
#include "game/menu/layout/unit_converter.h"
#include "game/menu/menu_manager.h"
#include "game/services/audio/audio_engine.h"
#include "game/services/audio/audio_player.h"
#include "game/services/input/input_mapper_tavrolo.h"
#include "game/services/rules/achievements.h"
#include "game/services/rules/download_content.h"
#include "game/services/rules/localization.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"
#include "game/stage/characters/customization_manager.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "game/stage/shaders/shader_utility.h"
#include "platform/window/clock.h"

namespace tavrolo {
namespace {

constexpr const char* kDataFile = "[PP]/data/data.dat";
constexpr const char* kFontFile = "[PP]/Common/Fonts/fonts_pc.xml";
constexpr const char* kGlobalCast = "Global";
constexpr const char* kInputMapper = "tavrolo";
constexpr std::size_t kStartupStackBytes = 65536;

constexpr struct {
    const char* name;
    const char* file;
    Vector2 hotSpot;
} kCursors[] = {
    {"default", "[PP]/Common/Cursor/Cursor.tga", {0, 0}},
    {"pick", "[PP]/Common/Cursor/CursorArrow.tga", {1, 1}},
    {"leftright", "[PP]/Common/Cursor/LeftRightArrow.tga", {15, 15}},
    {"move", "[PP]/Common/Cursor/CursorCross.tga", {11, 11}},
};

void DescribeProgram(Environment& environment) {
    environment.projectName = "Tavrolo";
    environment.version = "0.0.1";
    environment.buildTime = "11:51:10";
    environment.buildDate = "Jul 15 2010";
    environment.platformName = "Windows";
    environment.currentDirectory = FileSystem::Instance().GetRoot();
}

void LoadCursors() {
    MouseCursor& mouse = MouseCursor::Instance();
    for (const auto& cursor : kCursors) mouse.AddCursor(cursor.name, cursor.file, cursor.hotSpot);
    mouse.SetCursor("pick");
}

void Trace(const char* step) {
    LoadStepHook("TavroloApplication: %s", step);
}

bool LoadSongList() {
    Trace("Initialize SongList");
    SongList::Instance().Init();
    Trace("Initialize Leaderboards");
    if (!CastManager::Instance().GetTree().Load(kGlobalCast)) DebugPrint("Could not load the cast '%s'", kGlobalCast);
    if (SongList::Instance().GetSongCount() == 0) return false;

    GameSettings::Instance().RegisterSongPreviews();
    return true;
}

/// Files that cannot be used are left alone, for the main menu to ask about.
void OpenSavesUnasked() {
    GameData& data = GameData::Instance();
    data.OpenSaveGameManager();
    if (!data.UpdateSaveGameManager() || data.GetSaveStatus() != SaveStatus::Ok) data.CloseSaveGameManager();
}

}  // namespace

// Leaving the message server is the listener's own business, when it is destroyed.
TavroloApplication::TavroloApplication(const platform::DisplayMode& backBuffer) : backBuffer(backBuffer) {
    MessageServer& messages = MessageServer::Instance();
    messages.AddListener(this);
    messages.AddListener(this, messages.GetMessageId("HomeButton/"));
    DescribeProgram(Environment::Instance());
}

String TavroloApplication::GetDefaultConfig() const {
    return String::CreateFormatted(
        R"(<Config><Orvandel><Windows><BackBuffer width="%d" height="%d" refreshRate="60" fullScreen="true" )"
        R"(vSync="true" format="R8G8B8A8" antiAliasing="none"/></Windows></Orvandel>)"
        R"(<Common><GameState name="SplashScreenState"/></Common></Config>)",
        backBuffer.width, backBuffer.height);
}

void TavroloApplication::Init(EngineRunner&) {
    Trace("Init start");
    RegisterGameClasses();
    CreateGameSingletons();
    defaultCamera = std::make_unique<OrthogonalCamera>();
    InitServices();

    // The window is not served meanwhile: nothing else may touch what the job is loading.
    const char* unusableFile = nullptr;
    WorkerThread startup(0, kStartupStackBytes, "Startup");
    startup.StartJob([&] { unusableFile = RunStartup(); });
    while (!startup.IsDone()) platform::SleepSeconds(0.001);
    if (unusableFile) {
        FatalError("Kestrava cannot start: \"%s\" is missing or damaged.", unusableFile);
    }

    PushFirstState();
    DownloadContent::Instance().Init();
    Trace("Init end");
}

void TavroloApplication::InitServices() {
    FileSystem& files = FileSystem::Instance();
    files.AddDevice(std::make_unique<DataFileDevice>(), 1);
    files.AddShortcut("[PFP]", "DvdPc/pc");
    TextureManager::Instance().SetPathMapper(MapTexturePath);
    SinewResourceManager::Instance().SetPathMapper(MapSinewPath);
    DataFileSystem::Instance().Initialize();

    // One view that is nobody's, so that frames are drawn before any state has one.
    RenderEngine::Instance().SetViews({nullptr});
    Trace("Initializing AudioEngine");
    AudioEngine::Init();
    Trace("Registering Tavrolo input mapper");
    InputController::Instance().RegisterInputMapper(kInputMapper, std::make_unique<InputMapperTavrolo>());
    Trace("Adding default renderer");
    SetDefaultRenderer(&defaultRenderer);

    const RenderDevice& device = RenderDevice::Instance();
    Trace("Initializing Shader-Utility");
    ShaderUtility::Init();
    Trace("Initialize UnitConverter");
    UnitConverter::Instance().Initialize();
    Trace("Initialize AudioPlayer");
    AudioPlayer::Instance().Init();
    Trace("Initialize Achievements");
    Achievements::Instance().Init();
    Trace("Initialize SystemMessage");
    systemMessage.Init(device.GetWidth(), device.GetHeight());
    Trace("Initializing CastManager");
    CastManager::Instance().Initialize();
    Trace("Initialize CustomizationManager");
    CustomizationManager::Instance().LoadSettings();
}

// Fonts, texts, casts and skeletons that are missing are reported, and the game goes on without them. Without the data
// file or any song there is nothing to play.
const char* TavroloApplication::RunStartup() {
    if (!DataFileSystem::Instance().Open(kDataFile)) return "DvdPc/data/data.dat";
    Trace("Initializing Mousecursors.");
    LoadCursors();
    Trace("Loading fonts");
    TextDisplay::Instance().LoadFonts(kFontFile);
    Trace("Initializing Global-Cast");
    CastManager::Instance().GetTree().GetOrCreateCast(kGlobalCast)->SetFileName("[PP]/Common/global");
    Trace("Initializing TextManager");
    Localization::Instance().LoadTexts();
    Trace("Initialize MenuManager");
    MenuManager::Instance().Initialize();
    Trace("CustomizationManager LoadSettings");
    CustomizationManager::Instance().LoadSkeletons();
    if (!LoadSongList()) return "[PP]/Common/global.bin";
    GameData::Instance().Init();
    Trace("Init loading screen");
    loadingScreen.Init(states);
    return nullptr;
}

void TavroloApplication::PushFirstState() {
    const Settings& settings = Settings::Instance();
    GameStateParameters parameters(settings.GetString("Common/GameState/name"));
    if (const std::vector<XmlElement> found = settings.Enumerate("Common/GameState", "*"); !found.empty()) {
        for (const auto& [name, value] : found.front().attributes) parameters.SetString(name, value);
    }
    // The main menu opens the saves, and a dance that comes before it has a high score to keep too.
    if (EqualsNoCase(parameters.GetName(), "DanceState")) OpenSavesUnasked();
    states.Push(std::move(parameters));
}

bool TavroloApplication::Exit() {
    states.PopAll();  // First, because it waits for the loader, which may be using any of the rest.
    DownloadContent::Instance().Exit();
    loadingScreen.Deinit();
    defaultCamera.reset();

    Trace("Exit start");
    Trace("Deinitializing Achievements");
    Achievements::Instance().Exit();
    Trace("Deinitializing GameData");
    GameData::Instance().Deinit();
    Trace("Deinitializing Leaderboards");
    Trace("Deinitializing SongList");
    SongList::Instance().Deinit();
    Trace("Deinitializing CustomizationManager");
    CustomizationManager::Instance().Deinit();
    Trace("Deinitializing MenuManager");
    MenuManager::Instance().Shutdown();
    Trace("Deinitializing AudioPlayer");
    AudioPlayer::Instance().Deinit();
    Trace("Deinitializing TextManager");
    TextManager::Instance().Clear();
    Trace("Destroying Global-Cast");
    CastManager::Instance().GetTree().DeleteCast(kGlobalCast);
    Trace("Deinitializing Shader-Utility");
    ShaderUtility::Deinit();
    Trace("Deinitializing SystemMessage");
    systemMessage.Deinit();
    Trace("Removing fonts");
    TextDisplay::Instance().ClearFonts();
    Trace("Deleting default renderer");
    SetDefaultRenderer(nullptr);
    Trace("Unregistering Tavrolo input mapper");
    InputController::Instance().UnregisterInputMapper(kInputMapper);
    Trace("Deinitializing AudioEngine");
    AudioEngine::Shutdown();
    SinewResourceManager::Instance().SetPathMapper(nullptr);
    TextureManager::Instance().SetPathMapper(nullptr);
    Trace("Deinitializing CastManager");
    CastManager::Instance().Shutdown();
    FileSystem::Instance().RemoveShortcut("[PFP]");
    DataFileSystem& dataFiles = DataFileSystem::Instance();
    dataFiles.Close(kDataFile);
    const bool closed = dataFiles.CloseAll();
    Trace("Exit end");
    return closed;
}

void TavroloApplication::Update(float dt) {
    statistics.Update(dt);
    systemMessage.Update();
    states.ProcessQueue();
    loadingScreen.KeepInputOff();
    Achievements::Instance().Update();
    CustomizationManager::Instance().Update(dt);
    states.Update(dt);
    loadingScreen.Update(dt);
    defaultCamera->Update(dt);
}

void TavroloApplication::Render() {
    RenderDevice& device = RenderDevice::Instance();
    RenderWindow& window = device.GetMainWindow();
    window.Bind();
    device.BeginScene();
    device.Clear(ClearFlags::All, Color32::kBlack);
    device.EndScene();
    window.RequestResolve();

    states.Render();
    MouseCursor::Instance().Render();
    loadingScreen.Render();

    // Leaves the matrices of the screen's own camera behind for whatever draws after the frame.
    const GameState* top = states.GetTop();
    const ScopedCamera camera(top ? top->GetOrthogonalCamera() : loadingScreen.GetCamera());
}

bool TavroloApplication::OnMessage(MessageId id, const Variant& data) {
    const GameStateParameters* parameters = data.Get<GameStateParameters>();
    if (parameters && IsMessage(id, kApplicationSwitchMessage)) {
        states.Switch(*parameters);
    } else if (parameters && IsMessage(id, kApplicationPushMessage)) {
        states.Push(*parameters);
    } else if (IsMessage(id, kApplicationPopMessage)) {
        states.Pop();
    } else if (IsMessage(id, kApplicationFinishMessage)) {
        quitRequested = true;
    } else {
        if (parameters && IsMessage(id, "TavroloGameState/StartReporting")) RequestSwitch(*parameters);
        return false;
    }
    return true;
}

}  // namespace tavrolo
