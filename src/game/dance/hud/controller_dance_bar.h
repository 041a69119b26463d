#pragma once

#include <array>

#include "game/dance/hud/dance_bar.h"

namespace tavrolo {

class InputEvent;

/// The bar of a player with a pad, a keyboard or a mat: two lanes down which the steps travel to their rings, and the
/// bonus meter below. It judges nothing and keeps only its own animation; the steps are placed afresh in each frame,
/// from the `Song`.
class ControllerDanceBar : public DanceBar {
public:
    static constexpr int kLaneCount = 2;

    ControllerDanceBar();

    void Serialize(Serializer& serializer) override;
    void ResetEffects() override;
    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

    /// `progress` is 0 where a step comes into view and 1 where it is due, and may go beyond.
    UVector2 LanePosition(float progress, int lane) const;

private:
    struct Lane {
        UVector2 start, end;
    };

    /// Where and how a step shows.
    struct Pose {
        UVector2 position;
        float opacity;
        float scale;
    };

    struct Pictures {
        Pictures();

        Ref<Texture> background, backgroundGold, backgroundBonus, foreground, foregroundGold;
        Ref<Texture> meter, meterGold;
        Ref<Texture> laneBody, laneEnd, holdOverlay;
        Ref<Texture> sparkle, sparklePerfect;
        Ref<Texture> ringBackground, ring;
        /// For the levels from 1 on.
        std::array<Ref<Texture>, 3> badges;
        std::array<Ref<Texture>, 8> stars;
    };

    struct Animation {
        float time = 0;
        BonusBadge badge;
    };

    void DrawLayer(MenuRenderer& renderer, const Ref<Texture>& picture, float opacity = 1) const;
    void DrawMeter(MenuRenderer& renderer) const;
    void DrawBadge(MenuRenderer& renderer) const;
    void DrawBeatFlash(MenuRenderer& renderer, const Ref<Texture>& picture) const;
    void DrawStars(MenuRenderer& renderer) const;

    Pose PoseOf(const InputEvent& step, float secondsAhead) const;
    void DrawSteps(MenuRenderer& renderer) const;
    void DrawOpenStep(MenuRenderer& renderer, const InputEvent& step, float now) const;
    void DrawHitStep(MenuRenderer& renderer, const InputEvent& step, float now) const;
    void DrawMissedStep(MenuRenderer& renderer, const InputEvent& step, float now) const;
    void DrawHoldBody(MenuRenderer& renderer, const InputEvent& step, float secondsAhead) const;
    void DrawHoldOverlay(MenuRenderer& renderer, const InputEvent& step, float secondsAhead, float opacity) const;

    /// Lane 0 is the right one.
    std::array<Lane, kLaneCount> lanes = {{{PPoint(225, 0), PPoint(225, 364)}, {PPoint(92, 0), PPoint(92, 364)}}};
    UVector2 meterCentre = PPoint(158, 428);
    /// Only stored: steps are drawn at the size of their pictures.
    UVector2 iconSize = PPoint(120, 120);
    Pictures pictures;
    Animation animation;
};

}  // namespace tavrolo
