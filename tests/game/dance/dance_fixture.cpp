#include "game/dance/dance_fixture.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/input/input_controller.h"
#include "engine/text/text_display.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/hud.h"
#include "game/dance/hud/register_classes.h"
#include "game/dance/hud/voice_over_manager.h"
#include "game/dance/judging/dancing_input_manager.h"
#include "game/dance/judging/register_classes.h"
#include "game/menu/menu_manager.h"
#include "game/menu/register_classes.h"
#include "game/services/audio/audio_engine.h"
#include "game/services/audio/audio_player.h"
#include "game/services/input/input_mapper_tavrolo.h"
#include "game/services/register_classes.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/localization.h"
#include "game/services/song/song_list.h"
#include "game/stage/shaders/game_shaders.h"

namespace tavrolo {
namespace {

void StartServices() {
    RegisterServiceClasses();
    RegisterMenuClasses();
    RegisterGestureClasses();
    RegisterJudgingClasses();
    RegisterHudClasses();
    RegisterGameShaders();
    AudioEngine::Init();
    VoiceOverManager::InitAudio();
    UnitConverter::Instance().Initialize();
    InputController::Instance().RegisterInputMapper("tavrolo", std::make_unique<InputMapperTavrolo>());
    EXPECT_TRUE(TextDisplay::Instance().LoadFonts("[PP]/Common/Fonts/fonts_pc.xml"));
    EXPECT_TRUE(Localization::Instance().LoadTexts());
}

void LoadCasts(DancingSettings& settings) {
    CastTree& casts = CastManager::Instance().GetTree();
    casts.SetReportUnread(true);
    casts.GetOrCreateCast("Global")->SetFileName("[PP]/Common/Global");
    SongList::Instance().Init();
    EXPECT_TRUE(casts.Load("Global"));
    Cast* dance = casts.GetOrCreateCast("DanceState");
    dance->SetFileName("[PP]/Common/DanceState/settings");
    dance->AddMember(&settings);
    EXPECT_TRUE(casts.Load("DanceState"));
}

}  // namespace

void DanceTest::Prepare(DeviceType device, bool graphics) {
    StartEngine({.width = 1280, .height = 720, .graphics = graphics, .bakedData = true});
    prepared = true;
    StartServices();
    LoadCasts(settings);

    GameLogic& logic = GameLogic::Instance();
    logic.SetGameMode(GameMode::Quickplay);
    logic.SetAllDeviceTypes(device);
    logic.SetPlayerActive(0, true);
    if (device == DeviceType::Controller) platform::Input().ConnectPad(PadType::Gamepad);
    if (device == DeviceType::DanceMat) platform::Input().ConnectPad(PadType::DanceMat);
    DancingInputManager::Instance().Start(&settings);
    DancingInputManager::Instance().RegisterTypesOf(device);

    TheSong().Load(SongList::Instance().GetSongName(0), false);
    TheSong().GetRecord().secondsPerBeat = kBeat;
    Hud::Instance().Load();
    Hud::Instance().Start();
    controllers.push_back(std::make_unique<GamePadDancingController>(0, 0, settings));

    Application().onUpdate = [this](float dt) {
        for (const auto& controller : controllers) controller->HandleBonusInput();
        DancingInputManager::Instance().Update();
        MenuManager::Instance().Update(dt);
        VoiceOverManager::Instance().Update(dt);
        TheSong().Update(dt);
        for (const auto& controller : controllers) controller->Update(dt);
    };
}

DanceTest::~DanceTest() {
    if (!prepared) return;
    TheSong().Unload();
    MenuManager::Instance().Shutdown();
    TextDisplay::Instance().ClearFonts();
    AudioPlayer::Instance().Deinit();
    AudioEngine::Shutdown();
}

ControllerEvent& DanceTest::AddStep(float time, InputType type, float duration) {
    auto step = std::make_unique<ControllerEvent>();
    step->time = time;
    step->duration = duration;
    step->track = SourceOf(type) == InputSource::LeftStick ? 1 : 0;
    step->SetInputType(type);
    return static_cast<ControllerEvent&>(*TheSong().AppendEvent(std::move(step)));
}

void DanceTest::Begin() {
    for (const auto& controller : controllers) {
        controller->GetMessageTextureGenerator();
        TheSong().AddListener(controller.get(), InputEvent::PlayerBit(controller->GetPlayer()));
        controller->Start();
    }
    TheSong().SortEvents();
    TheSong().StartMusic();
}

void DanceTest::RunTo(float time) {
    constexpr float kFrame = ApplicationDriver::kFrameTime;
    while (TheSong().IsMusicPlaying() && time - TheSong().GetTime() > 1.5f * kFrame) Step();
    if (const float rest = time - TheSong().GetTime(); rest > 0) Driver().Step(1, rest);
}

void DanceTest::Set(InputType type, bool down) {
    constexpr Key kKeys[][kDirectionCount] = {{Key::A, Key::W, Key::D, Key::S},
                                              {Key::Left, Key::Up, Key::Right, Key::Down}};
    constexpr PadButton kArrows[] = {PadButton::Left, PadButton::Up, PadButton::Right, PadButton::Down};
    constexpr PadAxis kAxes[][2] = {{PadAxis::LeftX, PadAxis::LeftY}, {PadAxis::RightX, PadAxis::RightY}};
    constexpr float kPush[] = {-1, 1, 1, -1};

    const int direction = DirectionOf(type);
    const int stick = SourceOf(type) == InputSource::LeftStick ? 0 : 1;
    switch (GameLogic::Instance().GetDeviceType(0)) {
    case DeviceType::DanceMat: return platform::Input().SetPadButton(0, kArrows[direction], down);
    case DeviceType::Controller:
        return platform::Input().SetPadAxis(0, kAxes[stick][direction % 2], down ? kPush[direction] : 0);
    default: return platform::Input().SetKey(kKeys[stick][direction], down);
    }
}

void DanceTest::TapAt(float time, InputType type) {
    RunTo(time - ApplicationDriver::kFrameTime);
    Set(type, true);
    RunTo(time);
    Set(type, false);
}

}  // namespace tavrolo
