#pragma once

#include "engine/render/resources/texture.h"
#include "game/stage/effects/fading_fx.h"

namespace tavrolo {

struct LightShaftFxSettings {
    void Serialize(Serializer& serializer);

    LightShaftFxSettings Dark() const;
    static LightShaftFxSettings Blend(const LightShaftFxSettings& from, const LightShaftFxSettings& to, float t);

    ColorF GetLightColor() const { return lightColor * lightWeight; }
    bool IsLight() const { return isDynamicLight; }

    float baseRadius = 0.05f;
    float coneAngle = 15;  // Degrees.
    float length = 2;
    ColorF baseColor = ColorF::kYellow;  // The alpha of both is their strength.
    ColorF topColor{100, 50, 50};
    bool isDynamicLight = false;
    float lightWeight = 1;
    ColorF lightColor = baseColor;  // The base colour as it is stored; a blend keeps it apart.
};

/// A visible beam along the element's up axis, which may light the stage as well. Its changes end on a beat.
class LightShaft : public FadingFx<LightShaftFxSettings> {
public:
    LightShaft();

    bool IsDrawnLate() const override { return true; }
    float GetSortKey() const override;
    void RenderSecondPass(RendererInterface& renderer) override;

protected:
    bool TakeBeat(float fadeTime) override;

private:
    Ref<Texture> shaftTexture;
    /// Loaded with the beam's picture and held as long, though the beam draws only with that one.
    Ref<Texture> whiteTexture;
    float lastPhase = 0;
};

}  // namespace tavrolo
