#pragma once

#include "game/services/song/song.h"
#include "game/stage/effects/fading_fx.h"

namespace tavrolo {

struct StageLightFxSettings {
    void Serialize(Serializer& serializer) {
        serializer.Field("BaseColor", baseColor);
        baseColor.Saturate();
    }

    StageLightFxSettings Dark() const { return {baseColor * 0.0f}; }
    static StageLightFxSettings Blend(const StageLightFxSettings& from, const StageLightFxSettings& to, float t) {
        return {Lerp(from.baseColor, to.baseColor, t)};
    }

    ColorF GetLightColor() const { return baseColor; }
    bool IsLight() const { return true; }

    ColorF baseColor = ColorF::kYellow;
};

/// A coloured light that shines along its up axis, and draws nothing. Its changes begin on a beat.
class StageLight : public FadingFx<StageLightFxSettings> {
protected:
    bool TakeBeat(float /*fadeTime*/) override { return Song::Instance().HasBeatTicked(); }
    bool KeepsListWhenCut() const override { return true; }
};

}  // namespace tavrolo
