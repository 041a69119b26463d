#pragma once

#include "game/dance/judging/dancing_settings.h"
#include "game/dance/judging/input_event.h"
#include "game/dance/judging/input_type.h"

namespace tavrolo {

/// A step: one direction on a stick or a mat, to be tapped or held. It judges every active player by itself, from what
/// the `DancingInputManager` has seen.
///
/// Early and wrong presses cost nothing. A hold that was begun in time is always a good hit: its length only decides
/// how many ticks it earns.
class ControllerEvent : public InputEvent {
public:
    ControllerEvent();

    /// A type that does not exist is reported and taken as `None`, which nobody can hit.
    void Serialize(Serializer& serializer) override;
    std::unique_ptr<SongEvent> Clone() const override { return std::make_unique<ControllerEvent>(*this); }
    void DebugDraw(const FloatRect& rect) const override;

    InputType GetInputType() const { return type; }
    void SetInputType(InputType newType);
    void RandomizeType(bool matInputs);

    /// The picture of the step when it has been missed.
    Texture* GetIcon() const override { return grayIcon.Get(); }
    bool IsHold() const override;
    float GetHitQuality(int player) const override;
    /// The full width, in seconds.
    static float GetGoodWindow(int player) { return GetWindows(player).good; }

private:
    static DancingSettings::Windows GetWindows(int player);

    void UpdateAnnounced(float dt) override { JudgePlayers(dt); }
    void UpdateRunning(float dt) override { JudgePlayers(dt); }
    void UpdateEnded(float dt) override { JudgePlayers(dt); }

    void JudgePlayers(float dt);
    void AwaitPress(int player);
    void ContinueHold(int player, float dt);

    InputType type = InputType::None;
    Ref<Texture> grayIcon;
};

}  // namespace tavrolo
