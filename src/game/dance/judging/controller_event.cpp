#include "game/dance/judging/controller_event.h"

#include "engine/data/object/serializer.h"
#include "engine/foundation/log.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"
#include "game/dance/judging/dancing_input_manager.h"
#include "game/dance/judging/recent_draws.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

constexpr float kLeadSeconds = 0.25f;
constexpr float kTailSeconds = 1;
constexpr float kLongestTapInBeats = 0.9f;
constexpr const char* kDirectionNames[kDirectionCount] = {"left", "up", "right", "down"};

constinit RecentDraws recentTypes;

}  // namespace

ControllerEvent::ControllerEvent() {
    lead = kLeadSeconds;
    tail = kTailSeconds;
}

void ControllerEvent::Serialize(Serializer& serializer) {
    InputEvent::Serialize(serializer);
    int number = static_cast<int>(type);
    if (!serializer.Field("Type", number) || !serializer.IsReading()) return;
    if (number < 0 || number >= kInputTypeCount) {
        DebugPrint("%s: a step has the unknown type %d", serializer.GetSourceName().CStr(), number);
        number = 0;
    }
    SetInputType(static_cast<InputType>(number));
}

void ControllerEvent::SetInputType(InputType newType) {
    type = newType;
    if (type == InputType::None) return;
    const char* direction = kDirectionNames[DirectionOf(type)];
    SetIcon(String::CreateFormatted("[PP]/Common/Hud/Actions/%sInput.tga", direction));
    grayIcon = TextureManager::Instance().LoadTextureOrMissing(
        String::CreateFormatted("[PP]/Common/Hud/Actions/%sInput_gray.tga", direction));
}

void ControllerEvent::RandomizeType(bool matInputs) {
    const InputType first = matInputs ? InputType::MatLeft : InputType::LeftStickLeft;
    const InputType last = matInputs ? InputType::MatDown : InputType::RightStickDown;
    SetInputType(static_cast<InputType>(recentTypes.Draw(static_cast<int>(first), static_cast<int>(last))));
}

void ControllerEvent::DebugDraw(const FloatRect& rect) const {
    InputEvent::DebugDraw(rect);
    // Beside the icon, in type small enough for the strip, and only where the strip has room for it: over the icon
    // and in the menus' size, the name would cover the icon and run out of the strip onto its neighbours.
    constexpr float kLabelWidth = 44;
    if (type == InputType::None || SourceOf(type) == InputSource::Mat) return;
    if (rect.width < kIconSize + kLabelWidth) return;
    const auto drawLabel = [&](const char* color, float x, float y) {
        const char* label = SourceOf(type) == InputSource::LeftStick ? "LStick" : "RStick";
        TextDisplay::Instance().DrawText(
            String::CreateFormatted("[font menuButton 0.66][color %s]%s[/color][/font]", color, label), rect.width,
            rect.height, rect.x + kIconSize + x, rect.y + y);
    };
    drawLabel("0 0 0", 3, 6);
    drawLabel("255 255 255", 2, 5);
}

bool ControllerEvent::IsHold() const {
    return duration > kLongestTapInBeats * Song::Instance().GetSecondsPerBeat();
}

float ControllerEvent::GetHitQuality(int player) const {
    if (GetResult(player) != Result::Hit) return 0;
    const bool perfect = !IsHold() && std::abs(GetHitTime(player) - time) < GetWindows(player).perfect;
    return perfect ? kPerfectQuality : kGoodQuality;
}

DancingSettings::Windows ControllerEvent::GetWindows(int player) {
    // The editor runs songs without a dance.
    const DancingSettings* settings = DancingInputManager::Instance().GetSettings();
    return settings ? settings->GetWindows(GameLogic::Instance().GetDeviceType(player)) : DancingSettings::Windows();
}

void ControllerEvent::JudgePlayers(float dt) {
    for (int player = 0; player < kMaxPlayers; ++player) {
        if (!GameLogic::Instance().IsPlayerActive(player) || GetResult(player) != Result::Open) continue;
        IsHolding(player) ? ContinueHold(player, dt) : AwaitPress(player);
    }
}

void ControllerEvent::AwaitPress(int player) {
    const float lateness = Song::Instance().GetInputClock() - time;
    const float tolerance = GetGoodWindow(player) / 2;
    if (lateness > tolerance) return RecordResult(player, Result::Miss);
    if (!DancingInputManager::Instance().WasPressed(type, player) || lateness < -tolerance) return;
    if (IsHold()) return BeginHold(player);
    RecordResult(player, std::abs(lateness) < tolerance ? Result::Hit : Result::Miss);
}

void ControllerEvent::ContinueHold(int player, float dt) {
    SendHoldTick(player, dt);
    if (GetState() > State::Running || !DancingInputManager::Instance().IsHeld(type, player)) {
        RecordResult(player, Result::Hit);
    }
}

}  // namespace tavrolo
