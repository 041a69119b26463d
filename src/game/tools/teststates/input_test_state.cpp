#include "game/tools/teststates/input_test_state.h"

#include <algorithm>
#include <cmath>

#include "engine/data/messages/message_server.h"
#include "engine/foundation/random.h"
#include "engine/input/input_controller.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_state.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "game/dance/gestures/balance_board_util.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/services/input/game_action.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song_list.h"
#include "game/services/state/state_requests.h"
#include "platform/window/clock.h"

namespace tavrolo {
namespace {

constexpr float kFirstSecondsPerBeat = 0.8f;
constexpr int kEndless = 0;
/// The rate that the recognisers were tuned at.
constexpr double kFrameSeconds = 1.0 / 35;
/// How long the picture pulses either side of a beat.
constexpr float kPulseSeconds = 0.1f;
/// Seconds to the length of a bar.
constexpr float kBarScale = 200;

constexpr const char* kOverlayPath = "[PP]/Common/Hud/actionOverlay.tga";

float Read(InputId action, bool alsoSecondDevice) {
    const InputController& input = InputController::Instance();
    const float value = input.GetValue(action, kAnyDevice);
    return value == 0 && alsoSecondDevice ? input.GetValue(action, 1) : value;
}

/// One labelled bar of the overlay, `length` in seconds-scaled virtual pixels.
void DrawBar(const MenuRenderer& renderer, float row, std::string_view label, float length, const ColorF& color) {
    constexpr float kLeft = 40, kTop = 110, kPitch = 34, kLabelWidth = 150, kHeight = 18;
    const float y = kTop + row * kPitch;
    renderer.DrawTextInRect(VRect(kLeft, y - 6, kLabelWidth, 30),
                            String("[align vcenter][font menuButton]") + String(label) + "[/font][/align]");
    renderer.DrawRect(VRect(kLeft + kLabelWidth, y, kBarScale * InputTestState::kLongestBeat, kHeight),
                      ColorF(0.23f, 0.3f, 0.52f, 1.0f));
    if (length > 0) renderer.DrawRect(VRect(kLeft + kLabelWidth, y, length, kHeight), color);
}

}  // namespace

float InputTestState::BeatPulse(float musicTime, float beat) {
    if (!(beat > 0) || !std::isfinite(beat)) return 0;
    const float t = std::fmod(musicTime, beat);
    const float fromBeat = std::min(t, beat - t);
    return fromBeat < kPulseSeconds ? 1 - fromBeat / kPulseSeconds : 0;
}

void InputTestState::Init(GameStateParameters&) {
    musicTime = 0;
    songIndex = 0;
    music = std::make_unique<AudioStream>();
    renderer = std::make_unique<MenuRenderer>();
    secondsPerBeat = kFirstSecondsPerBeat;

    GestureManager& gestures = GestureManager::Instance();
    gestures.Init();
    gestures.SetPlayerEnabled(0, true);

    TextureManager& textures = TextureManager::Instance();
    overlayTexture = textures.LoadTexture(kOverlayPath);
    for (int slot = 0; slot < GestureManager::kSlotCount; ++slot) {
        const String path = "[CP]/Hud/Actions/" + GestureManager::GetGestureName(slot) + ".tga";
        actionTextures.push_back(textures.LoadTexture(path));
    }
    SelectGesture(0);
    SelectSong(0);
}

void InputTestState::SelectSong(int index) {
    const SongList& songs = SongList::Instance();
    if (songs.GetSongCount() == 0) return;
    musicTime = 0;
    songIndex = index;
    const SongDescription& song = songs.GetSong(index);
    secondsPerBeat = song.secondsPerBeat;

    GestureManager& gestures = GestureManager::Instance();
    gestures.SetSecondsPerBeat(secondsPerBeat);
    gestures.SetTempoFactor(songs.GetTempoFactor(secondsPerBeat));

    if (music->IsOpen()) music->Close();
    if (!music->Open(song.GetMusicPath())) return;
    music->SetLoopCount(kEndless);
    music->Start();
}

void InputTestState::SelectGesture(int slot) {
    activeGesture = slot;
    GestureManager::Instance().SetActiveSlot(slot);
    actionTexture = actionTextures[static_cast<size_t>(slot)].Get();
}

void InputTestState::Exit() {
    actionTexture = nullptr;
    actionTextures.clear();
    overlayTexture.Reset();
    GestureManager::Instance().Reset();
    renderer.reset();
    if (music) music->Close();
    music.reset();
}

bool InputTestState::HandleInput(float dt) {
    using namespace GameAction;
    constexpr int kSlots = GestureManager::kSlotCount;

    if (GestureManager::Instance().HandleInput(dt)) return true;
    if (Read(kGameStateBack, false) != 0) {
        RequestSwitch(GameStateParameters("DebugMenuState"));
    } else if (Read(kMenuClickUp, true) != 0) {
        SelectGesture((activeGesture + kSlots - 1) % kSlots);
    } else if (Read(kDancingRestart, true) != 0) {
        if (const int count = SongList::Instance().GetSongCount(); count > 0) SelectSong((songIndex + 1) % count);
    } else if (Read(kMenuClickLeft, false) != 0) {
        secondsPerBeat = std::max(secondsPerBeat - kBeatStep, 0.0f);
    } else if (Read(kMenuClickRight, false) != 0) {
        secondsPerBeat = std::min(secondsPerBeat + kBeatStep, kLongestBeat);
    } else if (Read(kMenuClickDown, true) != 0) {
        SelectGesture((activeGesture + 1) % kSlots);
    } else if (Read(kMenuRelease, true) != 0) {
        // Another slot than this one, unless the dice keep saying otherwise.
        int slot = activeGesture;
        for (int draw = 0; draw < kSlots && slot == activeGesture; ++draw) {
            slot = RandomGenerator::NextIntRange(0, kSlots);
        }
        SelectGesture(slot);
    } else {
        return false;
    }
    return true;
}

void InputTestState::Update(float dt) {
    if (calibration.IsActive()) {
        calibration.Update(dt);
        return;
    }
    HandleInput(dt);
    if (music && music->IsOpen()) musicTime = static_cast<float>(music->GetPositionMs()) / 1000;
    UpdateCameras(dt);
    GestureManager::Instance().Update(dt);
    if (!calibration.IsActive()) platform::SleepSeconds(kFrameSeconds);
}

void InputTestState::Render() {
    const WindowScene scene = ClearWindow();
    const ScopedCamera camera(GetOrthogonalCamera());
    const RenderState::Blending blending;
    const Vector2& screen = UnitConverter::Instance().GetScreenSize();
    GestureManager::Instance().DebugDraw({0, 0, screen.x, screen.y});
    DrawOverlay();
    calibration.Draw();
}

void InputTestState::DrawOverlay() {
    const Gesture* gesture = GestureManager::Instance().GetActiveGesture(0);
    if (!gesture || !renderer) return;
    const SongList& songs = SongList::Instance();

    renderer->DrawTextInRect(VRect(40, 40, 600, 50),
                             String("[align vcenter][font default]") + gesture->GetName() + "[/font][/align]");
    const float expected = (gesture->GetExpectedInterval(0) + gesture->GetExpectedInterval(0.75f)) / 2;
    const float measured = gesture->GetInterval();
    const float deviation = GestureDeviationCurve(measured, secondsPerBeat, gesture->GetTimingTolerance());
    DrawBar(*renderer, 0, "Recognised", gesture->IsRecognised() ? kBarScale : 0, ColorF(0.0f, 1.0f, 1.0f, 1.0f));
    DrawBar(*renderer, 1, "Target beat", secondsPerBeat * kBarScale, ColorF(1.0f, 1.0f, 0.0f, 1.0f));
    DrawBar(*renderer, 2, "Expected", expected * kBarScale, ColorF(0.0f, 0.0f, 0.0f, 1.0f));
    DrawBar(*renderer, 3, "Measured", measured * kBarScale, ColorF(1.0f, 1.0f, 1.0f, 1.0f));
    DrawBar(*renderer, 4, "Fastest song", songs.GetMinSecondsPerBeat() * kBarScale, ColorF(1.0f, 1.0f, 0.0f, 1.0f));
    DrawBar(*renderer, 5, "Slowest song", songs.GetMaxSecondsPerBeat() * kBarScale, ColorF(1.0f, 1.0f, 0.0f, 1.0f));
    DrawBar(*renderer, 6, "Deviation", std::abs(deviation) * kBarScale, ColorF(1.0f, 0.0f, 0.0f, 1.0f));

    if (!actionTexture) return;
    const float size = PictureSize(BeatPulse(musicTime, secondsPerBeat));
    const URect picture = VRect(900 - size / 2, 260 - size / 2, size, size);
    const bool convincing = gesture->GetValue() >= kConvincing;
    renderer->DrawImage(picture, actionTexture,
                        convincing ? ColorF(1.0f, 1.0f, 1.0f, 1.0f) : ColorF(1.0f, 0.0f, 0.0f, 1.0f));
    if (overlayTexture) renderer->DrawImage(picture, overlayTexture.Get());
}

bool InputTestState::OnMessage(MessageId id, const Variant&) {
    const bool boardPassed = IsMessage(id, "balance board/calibration success");
    if (boardPassed || IsMessage(id, "balance board/calibration fail")) {
        GameLogic::Instance().SetDeviceType(boardPassed ? DeviceType::BalanceBoard : DeviceType::Gesture, 0);
        calibration.Finish();
        BalanceBoardUtil::Instance().SetCalibrated(boardPassed);
    }
    return false;
}

}  // namespace tavrolo
