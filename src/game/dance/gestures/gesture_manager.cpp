#include "game/dance/gestures/gesture_manager.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/data/object/factory.h"
#include "engine/text/text_manager.h"
#include "game/dance/gestures/balance_board_util.h"
#include "game/services/rules/game_logic.h"

namespace tavrolo {
namespace {

constexpr const char* kSettingsName = "Gestures";
constexpr int kFirstTitleText = 30000;
constexpr int kFirstDescriptionText = 31000;

}  // namespace

void GestureManager::Init() {
    InputUtil::Instance().Reset();
    BalanceBoardUtil::Instance().Reset();
    activeSlot = kNoSlot;
    playerEnabled.fill(false);
    settings.SetName(kSettingsName);

    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int player = 0; player < kPlayers; ++player) {
            std::unique_ptr<Gesture>& gesture = recognizers[slot][player];
            gesture = GestureFactory::Instance().Create(kGestureSlots[slot].name);
            if (gesture) gesture->SetDeviceIndex(GameLogic::Instance().GetPlayerController(player));
        }
    }
}

void GestureManager::LoadSettings() {
    CastTree& casts = CastManager::Instance().GetTree();
    Cast* cast = casts.GetOrCreateCast(kSettingsName);
    cast->SetFileName("[PP]/Common/gestures");
    cast->AddMember(&settings);
    casts.Load(kSettingsName);
    casts.DeleteCast(kSettingsName);
}

void GestureManager::Reset() {
    activeSlot = kNoSlot;
    for (auto& slot : recognizers) {
        for (std::unique_ptr<Gesture>& gesture : slot) gesture.reset();
    }
}

bool GestureManager::HandleInput(float dt) {
    return BalanceBoardUtil::Instance().HandleInput(dt) || InputUtil::Instance().HandleInput(dt);
}

void GestureManager::Update(float dt) {
    BalanceBoardUtil::Instance().Update(dt);
    InputUtil::Instance().Update(dt);
    for (int player = 0; player < kPlayers; ++player) {
        Gesture* gesture = GetActiveGesture(player);
        if (gesture && playerEnabled[player]) gesture->Update(dt);
    }
}

void GestureManager::SetPlayerEnabled(int player, bool enabled) {
    if (IsPlayer(player)) playerEnabled[player] = enabled;
}

void GestureManager::SetActiveSlot(int slot) {
    if (!IsSlot(slot)) slot = kNoSlot;
    if (slot == activeSlot) return;

    SetRecognizersActive(false);
    activeSlot = slot;
    SetRecognizersActive(true);
}

void GestureManager::SetActiveGesture(std::string_view name) {
    const int slot = FindSlot(name);
    if (GetGestureName(slot) == name) SetActiveSlot(slot);
}

Gesture* GestureManager::GetActiveGesture(int player) const {
    return IsSlot(activeSlot) && IsPlayer(player) ? recognizers[activeSlot][player].get() : nullptr;
}

int GestureManager::FindSlot(std::string_view name) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (EqualsNoCase(kGestureSlots[slot].name, name)) return slot;
    }
    return kNoSlot;
}

String GestureManager::GetGestureName(int slot) {
    return IsSlot(slot) ? kGestureSlots[slot].name : "";
}

String GestureManager::GetBoardVariantName(std::string_view name) {
    const int slot = FindSlot(name);
    const int variant = IsSlot(slot) ? kGestureSlots[slot].boardVariant : kNoSlot;
    return IsSlot(variant) ? GetGestureName(variant) : String(name);
}

String GestureManager::GetGestureTitle(int slot) {
    return IsSlot(slot) ? TextManager::Instance().GetText(kFirstTitleText + slot) : String();
}

String GestureManager::GetGestureDescription(int slot) {
    return IsSlot(slot) ? TextManager::Instance().GetText(kFirstDescriptionText + slot) : String();
}

void GestureManager::SetRecognizersActive(bool active) {
    for (int player = 0; player < kPlayers; ++player) {
        if (Gesture* gesture = GetActiveGesture(player)) gesture->SetActive(active);
    }
}

}  // namespace tavrolo
