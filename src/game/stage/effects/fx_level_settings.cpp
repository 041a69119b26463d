#include "game/stage/effects/fx_level_settings.h"

namespace tavrolo {
namespace {

constexpr int kMostBlurSamples = 16;

}  // namespace

FxLevelSettings::FxLevelSettings() : Object("FxLevelSettings") {
    dancers.trails.intervals.fill(0.1f);
    for (FastParticleSystem& system : starPowerFx) system.autoEmit = false;
}

void FxLevelSettings::Serialize(Serializer& serializer) {
    SerializeGlow(serializer);
    {
        const Serializer::Group group(serializer, "BaseLight");
        serializer.Field("Direction", baseLight.direction);
        serializer.Field("Color", baseLight.color);
        serializer.Field("AmbientColor", baseLight.ambientColor);
        if (!(baseLight.direction.Normalize() > 0)) baseLight.direction = -kAxisY;
    }
    {
        const Serializer::Group group(serializer, "CharacterShadow");
        serializer.Field("Size", dancers.shadowSize);
        serializer.Field("Color", dancers.shadowColor);
    }
    SerializeStarPower(serializer);
}

void FxLevelSettings::SerializeGlow(Serializer& serializer) {
    {
        const Serializer::Group group(serializer, "WII");
        serializer.Field("GlowBlurSamples", console.blurSamples);
        serializer.Field("GlowBlurFactor", console.blurFactor);
        serializer.Field("GlowBlendFactor", console.blendFactor);
        serializer.Field("OutlineFadeOutDist", console.outlineFadeOutDistance);
        serializer.Field("OutlineGlowSize", console.outlineGlowSize);
        console.blendFactor = ClampInt(console.blendFactor, 0, 255);
    }
    const Serializer::Group group(serializer, "PC XBOX360");
    blurSamples = static_cast<int>(serializer.Count("BlurSamples", blurSamples, kMostBlurSamples));
    serializer.Field("BlurStrength", blurStrength);
    serializer.Field("BlendFactor", blendFactor);
    serializer.Field("OutlineGlowSize", dancers.outlineGlowSize);
    blendFactor = ClampInt(blendFactor, 0, 255);
}

void FxLevelSettings::SerializeStarPower(Serializer& serializer) {
    const Serializer::Group group(serializer, "StarPower");
    serializer.Field("ArmBoneWeight", dancers.trails.armBoneWeight);
    serializer.Field("FootBoneWeight", dancers.trails.footBoneWeight);
    for (int i = 0; i < LimbTrails::kSystemCount; ++i) {
        serializer.Field(String::CreateFormatted("EmitTime%02d", i), dancers.trails.intervals[i]);
        const Serializer::Group system(serializer, String::CreateFormatted("StarPowerFx%02d", i));
        starPowerFx[i].Serialize(serializer);
    }
}

}  // namespace tavrolo
