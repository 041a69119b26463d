#include "game/dance/state/dance_state.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/messages/message_server.h"
#include "engine/foundation/log.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_state.h"
#include "engine/render/render_engine.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/dance/gestures/balance_board_util.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/hud/explanator_hud.h"
#include "game/dance/hud/hud.h"
#include "game/dance/hud/voice_over_manager.h"
#include "game/dance/judging/dancing_input_manager.h"
#include "game/dance/judging/game_pad_dancing_controller.h"
#include "game/dance/judging/gesture_dancing_controller.h"
#include "game/dance/judging/input_event.h"
#include "game/dance/state/dance_results.h"
#include "game/dance/state/dance_tool.h"
#include "game/dance/state/troupe.h"
#include "game/frontend/ingame/front_end_request.h"
#include "game/frontend/popups/message_box_state.h"
#include "game/frontend/popups/save_state.h"
#include "game/frontend/screens/screen_texts.h"
#include "game/menu/menu_manager.h"
#include "game/services/audio/audio_player.h"
#include "game/services/rules/game_settings.h"
#include "game/services/save/game_data.h"
#include "game/services/song/song_list.h"
#include "game/stage/characters/character_manager.h"

namespace tavrolo {
namespace {

constexpr const char* kSettingsCast = "DanceState";

void ReadControl(const String& name) {
    using enum DeviceType;
    for (const DeviceType device : {Gesture, BalanceBoard, Controller, DanceMat}) {
        if (EqualsNoCase(name, Song::GetControlName(device))) GameLogic::Instance().SetAllDeviceTypes(device);
    }
}

void ReadGameMode(const String& name) {
    constexpr std::pair<const char*, GameMode> kModes[] = {{"Career", GameMode::Career},
                                                           {"Quickplay", GameMode::Quickplay},
                                                           {"MultiplayerFaceOff", GameMode::MultiplayerFaceOff},
                                                           {"MultiplayerCoop", GameMode::MultiplayerCoop}};
    for (const auto& [modeName, mode] : kModes) {
        if (EqualsNoCase(name, modeName)) GameLogic::Instance().SetGameMode(mode);
    }
}

void ReadRules(GameStateParameters& parameters) {
    GameLogic& logic = GameLogic::Instance();
    if (parameters.Has("IsTraining")) {
        logic.trainingFlag = parameters.GetInt("IsTraining") > 0;
        if (logic.trainingFlag) logic.SetTrainingKind(1);
    } else {
        logic.SetTrainingKind(0);
    }
    if (parameters.Has("Control")) ReadControl(parameters.GetString("Control"));
    if (parameters.Has("PlayerCount")) {
        logic.SetPlayerCount(std::min(parameters.GetInt("PlayerCount"), kMaxPlayers));
        if (logic.GetPlayerCount() < 2) {
            logic.SetGameMode(GameMode::Quickplay);
        } else if (!logic.IsMultiplayerMode()) {
            logic.SetGameMode(GameMode::MultiplayerFaceOff);
        }
    }
    if (parameters.Has("GameMode")) ReadGameMode(parameters.GetString("GameMode"));
    if (logic.GetGameMode() == GameMode::None) logic.SetGameMode(GameMode::Quickplay);
}

/// Calls `visit` with the group and the name of each sound that the controllers play.
void ForEachScoringSound(void (*visit)(const String& group, const String& name)) {
    constexpr std::pair<const char*, const char*> kSounds[] = {
        {"announce_bonus", "boost_full"}, {"activate_bonus", "activare_bonus"}, {"fail", "miss_beat"}};
    for (const auto& [group, name] : kSounds) {
        for (const char* side : {"", "_left", "_right"}) {
            visit(String("DanceState/sfx/") + group + side, String("GUI/") + name + side);
        }
    }
}

bool IsHudOnTop() {
    return MenuManager::Instance().GetTopVisibleMenu() == Hud::Instance().GetMenu();
}

/// Centred in one of `columns` equal strips of the screen.
void DrawHint(const String& text, int column = 0, int columns = 1) {
    constexpr float kHeight = 50;
    constexpr float kAboveBottom = 150;

    const Vector2& screen = UnitConverter::Instance().GetScreenSize();
    const float width = screen.x / static_cast<float>(columns);
    TextDisplay::Instance().DrawText(
        "[align center][color 255 255 255][font menuButton]" + text + "[/font][/color][/align]", width, kHeight,
        width * static_cast<float>(column), screen.y - kAboveBottom);
}

}  // namespace

String GetEarlierScoreKey(int player) {
    return "EarlierScore" + std::to_string(player);
}

void DanceState::Init(GameStateParameters& parameters) {
    ReadRules(parameters);
    if (IsTraining()) parameters.SetString("Level", "TR3");
    levelName = parameters.GetString("Level");
    for (int player = 0; parameters.Has(GetEarlierScoreKey(player)); ++player) {
        earlierScores.push_back(parameters.GetInt(GetEarlierScoreKey(player)));
    }

    // The front end names the players, but a dance can be started without it.
    for (int player = 0; player < kMaxPlayers; ++player) {
        CustomizationOptions& look = GameData::Instance().GetCustomizationOptions(player);
        if (look.GetName().empty()) look.SetName(TextManager::Instance().GetText(kFirstPlayerNameText + player));
    }

    Hud::Instance().Init();
    Song& song = Song::Instance();
    song.Init();
    song.hooks.seeked = [](float seconds) { CharacterManager::Instance().SetAnimationClock(seconds); };
    song.hooks.paused = [](bool paused) { CharacterManager::Instance().SetPaused(paused); };

    Cast* cast = CastManager::Instance().GetTree().GetOrCreateCast(kSettingsCast);
    cast->AddMember(&dancingSettings);
    cast->SetFileName("[PP]/Common/DanceState/settings");

    GestureManager::Instance().Init();
    DancingInputManager::Instance().Start(&dancingSettings);
    stage.Init(parameters);
    VoiceOverManager::InitAudio();
    if (GameLogic::Instance().GetDeviceType(0) == DeviceType::BalanceBoard)
        BalanceBoardUtil::Instance().SetActive(true);
    AudioPlayer::Instance().StopGroup("GLOBAL/Menu");
}

void DanceState::Load(GameStateParameters& parameters) {
    const String songName = parameters.Has("Song") ? parameters.GetString("Song") : "watchherdance.wav";
    songRecord = SongList::Instance().FindSong(songName);
    if (!songRecord) return DebugPrint("DanceState: there is no song \"%s\"", songName.c_str());

    Hud::Instance().Load();
    Song::Instance().Load(songName, true);
    if (GameLogic::Instance().UsesGestures(0)) {
        explanatorItem = Hud::Instance().GetMenu()->Add<ExplanatorHud>("ExplanatorHud");
        explanatorItem->SetVisible(false);
    }

    announcer.Load();
    if (!IsTraining()) crowd.Load();
    ForEachScoringSound([](const String& group, const String& name) {
        AudioPlayer::Instance().AddSound(SoundDescription::Named(name, SoundCategory::Effect), group);
    });

    CastManager::Instance().GetTree().Load(kSettingsCast);
    CreateControllers();
    stage.Load(parameters);
    Troupe::Load(stage.HasMirror());

    scoreScreen.emplace(announcer);
    youFailedScreen.emplace(announcer);
    highScoreMenu.Build();
    highScoreMenu.SetSong(*songRecord);
    pauseMenu.Create();
    MessageBoxState::CreateMenus();
    SaveState::CreateSaveMenu();
    GestureManager::Instance().LoadSettings();
}

void DanceState::CreateControllers() {
    GameLogic& logic = GameLogic::Instance();
    logic.ClearControllerFlags();
    for (int player = 0; player < kMaxPlayers; ++player) logic.SetPlayerActive(player, false);

    const int first = logic.IsMultiplayerMode() ? 2 * logic.GetRound() : 0;
    for (int player = first; player < first + logic.GetPlayersInRound(); ++player) {
        const int device = logic.GetPlayerController(player);
        if (GameLogic::Instance().UsesGestures(0)) {
            controllers.push_back(std::make_unique<GestureDancingController>(player, device, dancingSettings));
            GestureManager::Instance().SetPlayerEnabled(player, true);
        } else {
            DancingInputManager::Instance().RegisterTypesOf(logic.GetDeviceType(0));
            controllers.push_back(std::make_unique<GamePadDancingController>(player, device, dancingSettings));
        }
        logic.SetControllerFlag(device, true);
        logic.SetPlayerActive(player, true);
    }
}

void DanceState::Start(GameStateParameters& parameters) {
    constexpr int kTrainingStory = 2;

    if (!songRecord) return RequestFrontEnd();

    MessageServer::Instance().AddListener(this);
    for (const auto& controller : controllers) {
        controller->GetMessageTextureGenerator();
        Song::Instance().AddListener(controller.get(), InputEvent::PlayerBit(controller->GetPlayer()));
    }
    Hud::Instance().Start();
    stage.Start(parameters);
    VoiceOverManager::Instance().Enable();
    if (DanceTool* tool = GetDanceTool()) tool->OnDanceStart();

    SetPhase(DancePhase::Intro);
    // A story overlay may cover the state before its first update, and would otherwise show an unposed stage.
    stage.UpdateScenery(0, GetLead().GetPerformance());
    stage.UpdateShow(0, false);
    if (IsCareer() && IsTraining())
        GameData::Instance().GetCurrentCareerRecord().ShowStorySegment(kTrainingStory, true);

    // Whatever samples the window before the first frame is drawn, the fades among them, finds it black.
    RenderDevice& device = RenderDevice::Instance();
    RenderWindow& window = device.GetMainWindow();
    window.Bind();
    device.BeginScene();
    device.Clear(ClearFlags::All, Color32::kBlack.WithAlpha(0), 1, 0);
    device.EndScene();
    window.RequestResolve();
}

void DanceState::Exit() {
    if (DanceTool* tool = GetDanceTool(); tool && songRecord) tool->OnDanceEnd();
    pauseMenu.Destroy();
    highScoreMenu.Destroy();
    scoreScreen.reset();
    youFailedScreen.reset();
    MessageBoxState::ReleaseMenus();
    SaveState::ReleaseSaveMenu();

    Song& song = Song::Instance();
    for (const auto& controller : controllers) song.RemoveListener(controller.get());
    controllers.clear();

    AudioPlayer::Instance().StopAll();
    announcer.Unload();
    crowd.Unload();
    ForEachScoringSound([](const String& group, const String&) { AudioPlayer::Instance().UnloadGroup(group); });
    // Released menus would linger for a frame, and the HUD's items borrow the settings.
    MenuManager::Instance().Clear();

    song.Unload();
    DancingInputManager::Instance().Stop();
    GestureManager::Instance().Reset();
    stage.Exit();
    CastManager::Instance().GetTree().DeleteCast(kSettingsCast);

    GameLogic& logic = GameLogic::Instance();
    logic.ClearControllerFlags();
    logic.SetControllerFlag(logic.GetUser(), true);
    MouseCursor::Instance().Show(false, true);
}

bool DanceState::HandleInput(float dt) {
    if ((youFailedScreen && youFailedScreen->HandleInput()) || (scoreScreen && scoreScreen->HandleInput()) ||
        highScoreMenu.CheckContinueInput()) {
        return true;
    }
    const Menu* top = MenuManager::Instance().GetTopVisibleMenu();
    if (top && top->GetName() == "HighScoreMenu" && highScoreMenu.CheckContinueInput()) return true;

    const GameSettings& settings = GameSettings::Instance();
    bool tookBonus = false;
    if (!settings.IsPaused() && phase == DancePhase::Dancing && !toolOpen) {
        for (const auto& controller : controllers) tookBonus = controller->HandleBonusInput() || tookBonus;
    }
    if (GestureManager::Instance().HandleInput(dt)) return true;
    DancingInputManager::Instance().Update();

    const bool wasPaused = settings.IsPaused();
    pauseMenu.Update(dt);
    if (settings.IsPaused()) return false;
    if (wasPaused) crowd.Remix();
    return tookBonus;
}

void DanceState::Update(float dt) {
    if (!songRecord) return;

    const GameSettings& settings = GameSettings::Instance();
    if (RenderDevice::Instance().IsLost() && !settings.IsPaused()) pauseMenu.SetPaused(true);
    HandleInput(dt);
    Hud::Instance().SetActive(!settings.IsPaused());
    MenuManager::Instance().Update(dt);
    VoiceOverManager::Instance().Update(dt);
    UpdateCursor();
    UpdateCameras(dt);
    if (settings.IsPaused()) return;

    stage.UpdateScenery(dt, GetLead().GetPerformance());
    Hud::Instance().Update(dt);
    // A dance on its way out goes no further: one whose music could not start would otherwise reach its outro.
    if (!leaving) {
        crowd.Update(GetCrowdApproval());
        UpdateTool(dt);
        UpdatePhase(dt);
    }
    stage.UpdateShow(dt, std::ranges::any_of(controllers, [](const auto& each) { return each->IsBonusActive(); }));
}

void DanceState::UpdateCursor() const {
    MouseCursor::Instance().Show(toolOpen || (!leaving && !pauseMenu.IsCountingDown() && !IsHudOnTop()), true);
}

void DanceState::UpdateTool(float dt) {
    DanceTool* tool = GetDanceTool();
    if (!tool) return;
    if (phase == DancePhase::Dancing) return SetToolOpen(tool->Update(dt));
    if (toolOpen) {
        tool->Close();
        SetToolOpen(false);
    }
}

void DanceState::SetToolOpen(bool open) {
    if (open == toolOpen) return;
    toolOpen = open;
    toolUsed = toolUsed || open;
    failTime = 0;
    // The controllers hear no judgement while the tool has the keys, and the steps after it closes as usual.
    Song& song = Song::Instance();
    for (const auto& controller : controllers) {
        open ? song.RemoveListener(controller.get())
             : song.AddListener(controller.get(), InputEvent::PlayerBit(controller->GetPlayer()));
    }
}

std::optional<float> DanceState::GetCrowdApproval() const {
    if (GameLogic::Instance().IsMultiplayerMode()) return std::nullopt;
    if (phase != DancePhase::SongEnded) return GetLead().GetPerformance();

    switch (GetCrownOf(GetLead())) {
    case Crown::None: return 0.45f;
    case Crown::Bronze: return 0.55f;
    case Crown::Silver: return 0.75f;
    default: return 0.8f;
    }
}

void DanceState::Render() {
    if (!songRecord) return;
    stage.Render();

    const ScopedCamera camera(GetOrthogonalCamera());
    const RenderState::Blending blending;
    const RenderState::CullMode bothSides(Cull::None);
    const Vector2& screen = UnitConverter::Instance().GetScreenSize();
    GestureManager::Instance().DebugDraw({0, 0, screen.x, screen.y});
    const RenderState::ZEnable onTop(false);
    MenuManager::Instance().Draw();
    // The host's subtitles belong to the HUD, and must not vanish behind the panel.
    if (phase == DancePhase::Failed || phase == DancePhase::Results) Hud::Instance().GetMenu()->Draw();
    pauseMenu.DrawCountdown();
    if (!GameSettings::Instance().IsPaused() && IsHudOnTop() && !toolOpen) DrawHints();
    if (toolOpen && !GameSettings::Instance().IsPaused()) GetDanceTool()->Render();
    RenderDevice::Instance().EndPass("HUD");
}

void DanceState::DrawHints() const {
    constexpr int kContinueText = 26000;
    constexpr int kReadyText = 10009;
    constexpr int kSharedKeyboardTexts[] = {26004, 26003};

    const GameLogic& logic = GameLogic::Instance();
    const TextManager& texts = TextManager::Instance();
    if (phase == DancePhase::Intro && logic.IsMultiplayerMode()) {
        // Each side has its half of the screen, even when one dances alone.
        constexpr int kSides = 2;
        const int count = static_cast<int>(controllers.size());
        for (int side = 0; side < count; ++side) {
            const DancingController& controller = *controllers[side];
            if (controller.introSkipped) continue;
            const bool shares = logic.GetDeviceType(controller.GetPlayer()) == DeviceType::SharedKeyboard;
            const String prompt = texts.GetText(shares ? kSharedKeyboardTexts[side] : kReadyText);
            DrawHint(GetEntryOf(controller).name + "[br]" + prompt, side, kSides);
        }
    } else if (phase == DancePhase::Intro || phase == DancePhase::SongEnded) {
        DrawHint(texts.GetText(kContinueText));
    }
}

bool DanceState::OnMessage(MessageId id, const Variant& data) {
    if (!songRecord) return false;
    // The menus ask for their own switches.
    if (IsMessage(id, kSwitchStateMessage)) leaving = true;
    if (pauseMenu.OnMessage(id, data) || highScoreMenu.OnMessage(id, data)) return true;

    if (IsMessage(id, "QuickEd/Delete Game Element")) {
        if (const String* name = data.Get<String>()) stage.ForgetElement(*name);
    } else if (IsMessage(id, "SaveMessage/closed")) {
        LeaveDance();
    } else if (IsMessage(id, "Tavrolo/SignOutMessage/continue")) {
        GameData::Instance().DiscardUserData();
        RequestFrontEnd();
        return true;
    }
    return false;
}

PauseMenuOwner::Activity DanceState::GetActivity() const {
    if (leaving) return Activity::Uninterruptible;
    if (phase == DancePhase::Dancing) return Activity::Dancing;
    return phase == DancePhase::SongEnded ? Activity::Outro : Activity::Uninterruptible;
}

}  // namespace tavrolo
