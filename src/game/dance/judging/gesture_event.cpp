#include "game/dance/judging/gesture_event.h"

#include "engine/data/object/serializer.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/dance/judging/recent_draws.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

constexpr float kConfidenceOfHit = 0.6f;

constinit RecentDraws recentSlots;

}  // namespace

void GestureEvent::Serialize(Serializer& serializer) {
    InputEvent::Serialize(serializer);
    if (serializer.Field("GestureName", gestureName) && serializer.IsReading()) Resolve();
}

void GestureEvent::SetGestureName(const String& name) {
    if (name == gestureName) return;
    gestureName = name;
    Resolve();
}

void GestureEvent::RandomizeGesture() {
    SetGestureName(GestureManager::GetGestureName(recentSlots.Draw(0, GestureManager::kSlotCount - 1)));
}

void GestureEvent::Resolve() {
    const bool onBoard = GameLogic::Instance().GetDeviceType(0) == DeviceType::BalanceBoard;
    resolvedName = onBoard ? GestureManager::GetBoardVariantName(gestureName) : gestureName;
    SetIcon(String::CreateFormatted("[PP]/Common/Hud/Actions/%s.tga", resolvedName.CStr()));
}

float GestureEvent::GetHitQuality(int player) const {
    if (GetState() != State::Running) return 0;
    const Gesture* gesture = GestureManager::Instance().GetActiveGesture(player);
    return gesture && gesture->GetValue() >= kConfidenceOfHit ? kPerfectQuality : 0;
}

void GestureEvent::Activate() const {
    GestureManager::Instance().SetActiveGesture(resolvedName);
}

void GestureEvent::OnEnd() {
    GestureManager::Instance().Deactivate();
    Song::Instance().Broadcast({.event = this});
}

}  // namespace tavrolo
