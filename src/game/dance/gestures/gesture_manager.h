#pragma once

#include <memory>

#include "engine/foundation/math/rect.h"
#include "game/dance/gestures/gesture.h"
#include "game/dance/gestures/gesture_settings.h"

namespace tavrolo {

/// Owns a recognizer for each move and player, and runs those of the one move that the choreography asks for.
/// A slot or player that does not exist counts as none.
class GestureManager : public Singleton<GestureManager> {
public:
    static constexpr int kSlotCount = kGestureSlotCount;
    static constexpr int kNoSlot = -1;

    /// Makes the recognizers for the players' present controllers, with every player disabled.
    void Init();
    void LoadSettings();

    /// Deletes the recognizers.
    void Reset();

    /// Offers the frame's input to the motion devices; true when one of them took it.
    bool HandleInput(float dt);
    void Update(float dt);

    /// The developer's view of the motion devices over `screen`. No device of this build has anything to show.
    void DebugDraw(const FloatRect& /*screen*/) const {}

    void SetPlayerEnabled(int player, bool enabled);

    /// A move that becomes active starts measuring afresh.
    void SetActiveSlot(int slot);

    /// Wants the exact name, and ignores any other. The empty name deactivates.
    void SetActiveGesture(std::string_view name);
    void Deactivate() { SetActiveSlot(kNoSlot); }

    int GetActiveSlot() const { return activeSlot; }

    /// Null when no move is active.
    Gesture* GetActiveGesture(int player) const;

    /// Ignores case.
    static int FindSlot(std::string_view name);
    static String GetGestureName(int slot);
    static String GetBoardVariantName(std::string_view name);
    static String GetGestureTitle(int slot);
    static String GetGestureDescription(int slot);
    float GetSettingValue(int slot) const { return IsSlot(slot) ? settings.values[slot] : 1; }
    /// In place of what the settings file gave the move.
    void SetSettingValue(int slot, float beats) {
        if (IsSlot(slot)) settings.values[slot] = beats;
    }

    void SetSecondsPerBeat(float seconds) { secondsPerBeat = seconds; }
    float GetSecondsPerBeat() const { return secondsPerBeat; }

    /// 0 for the slowest song of the list and 1 for the fastest.
    void SetTempoFactor(float factor) { tempoFactor = factor; }
    float GetTempoFactor() const { return tempoFactor; }

private:
    static constexpr int kPlayers = 4;

    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
    static bool IsPlayer(int player) { return player >= 0 && player < kPlayers; }

    void SetRecognizersActive(bool active);

    std::unique_ptr<Gesture> recognizers[kSlotCount][kPlayers];
    std::array<bool, kPlayers> playerEnabled{};
    int activeSlot = kNoSlot;
    float secondsPerBeat = 0;
    float tempoFactor = 0;
    GestureSettings settings;
};

/// Registers every move in `GestureFactory`, and the settings in `Factory<Object>`.
void RegisterGestureClasses();

}  // namespace tavrolo
