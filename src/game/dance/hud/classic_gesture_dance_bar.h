#pragma once

#include <array>

#include "game/dance/hud/dance_bar.h"

namespace tavrolo {

/// The plainer bar of a player who dances with motion: the coming moves travel down a lane to a dial, on which a fan
/// fills with the bonus power and a pointer swings with how well the player keeps the tempo. The running move sits on
/// the dial in the colour of the feedback, throbbing on the beat.
class ClassicGestureDanceBar : public GestureDanceBar {
public:
    static constexpr float kLookAheadSeconds = 3;

    ClassicGestureDanceBar();

    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

    /// Where the lane begins, and the middle of the dial, as the area's size puts them.
    UVector2 GetLaneTop() const;
    UVector2 GetDialCentre() const;
    float GetShownFeedback() const { return shownFeedback; }

    /// Of the shadow and the lane.
    ColorF color = ColorF::kWhite;

private:
    static Ref<Texture> Load(const char* name);

    void DrawFan(MenuRenderer& renderer, const UVector2& dial) const;
    void DrawPointer(MenuRenderer& renderer, const UVector2& dial) const;
    void DrawMoves(MenuRenderer& renderer, const UVector2& laneTop, const UVector2& dial) const;

    float shownFeedback = 0;
    float shownFeedbackHold = 0;
    Ref<Texture> shadow, lane, background, fan, pointerBlue, pointerWhite, pointerRed, outlineGlow;
};

}  // namespace tavrolo
