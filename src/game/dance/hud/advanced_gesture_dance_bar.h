#pragma once

#include <array>
#include <limits>
#include <memory>

#include "game/dance/hud/dance_bar.h"
#include "game/dance/hud/hud_dancer.h"

namespace tavrolo {

class InputEvent;
struct MaskTextureMaterial;

/// The bar of a player who dances with motion: a pair of wings that fill with the bonus power, the `HudDancer` between
/// them showing the move, a ball that swings between two dots on the beat, and a ring and a beam of light that flare
/// when the move changes. Its `GestureDancingController` writes the fields of its bases; the bar judges nothing.
///
/// Every layout point is measured from `center`, where the bottom of the wings lies, which the bar works out afresh in
/// each update so that its area takes in wings, dancer and ball.
class AdvancedGestureDanceBar : public GestureDanceBar {
public:
    static constexpr int kWingFrames = 14;

    AdvancedGestureDanceBar();
    /// Has a dancer and a material of its own.
    AdvancedGestureDanceBar(const AdvancedGestureDanceBar& other);
    ~AdvancedGestureDanceBar() override;

    void Serialize(Serializer& serializer) override;
    void ResetEffects() override;
    void ResetFeedback() override;
    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

    /// 0 for no fill, up to `kWingFrames` for full wings. Without settings the thresholds are the defaults.
    int GetWingFrame() const;
    HudDancer& GetDancer() { return *dancer; }
    const UVector2& GetCenter() const { return center; }
    float GetBeatCountdown() const { return beatCountdown; }
    float GetShownFeedback() const { return shownFeedback; }
    const InputEvent* GetCurrentEvent() const { return currentEvent; }

private:
    struct Pictures {
        Pictures();

        Ref<Texture> wingsEmpty, wingsColored, wingsGolden, glowRing, beam, fadeLines, fadeMask;
        /// For the levels from 1 on.
        std::array<Ref<Texture>, 3> badges;
        /// The masks of frames 1 to 14.
        std::array<Ref<Texture>, kWingFrames> wings;
        Ref<Texture> ballGreen, ballRed, ballGlow;
        std::array<Ref<Texture>, 6> stars;
    };

    void FitLayout();
    void FollowSong();
    void AnimateBadge(float dt);
    void DriveDancer(float dt);

    /// A point of the layout, as a rectangle of this size whose bottom centre lies there.
    URect Standing(const UVector2& offset, const UVector2& size) const;
    void DrawMasked(MenuRenderer& renderer, const URect& rect, Texture* picture, Texture* mask, float opacity,
                    float scroll = 0) const;
    void DrawWings(MenuRenderer& renderer) const;
    void DrawStars(MenuRenderer& renderer) const;
    void DrawBall(MenuRenderer& renderer) const;
    void DrawBadge(MenuRenderer& renderer) const;
    void DrawRing(MenuRenderer& renderer) const;
    void DrawBeam(MenuRenderer& renderer) const;

    float shownFeedback = 0;
    float shownFeedbackHold = 0;
    Pictures pictures;
    Ref<MaskTextureMaterial> maskMaterial;
    Ref<Shader> maskShader;
    std::unique_ptr<HudDancer> dancer;

    UVector2 center = PPoint(0, 0);
    UVector2 dancerPosition = PPoint(0, -35);
    UVector2 dancerSize = PPoint(300, 400);
    /// Only stored.
    UVector2 bar = PPoint(0, 12);
    UVector2 wings = PPoint(0, 0);
    UVector2 dot1 = PPoint(-73, -22), dot2 = PPoint(74, -22);
    UVector2 beamPosition = PPoint(0, -14);
    UVector2 ringPosition = PPoint(0, 0);
    /// Of the badge, on the left and on the right.
    UVector2 multiplierPosition1 = PPoint(124, -22), multiplierPosition2 = PPoint(-123, -22);
    /// Only stored.
    float barModifier = 0.75f;

    const InputEvent* currentEvent = nullptr;
    float goldGlow = 1;
    float time = 0;
    float sinceChange = 1;
    float timeToNext = std::numeric_limits<float>::max();
    float blinkTime = 0;
    float colourTime = 2;
    float multiplierPulseTime = 0;
    float badgeAlpha = 0, badgeScale = 1;
    float beatCountdown = 0;
    int shownMultiplier = 0;
};

}  // namespace tavrolo
