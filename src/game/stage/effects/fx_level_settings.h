#pragma once

#include "game/stage/characters/character_manager.h"
#include "game/stage/particles/fast_particle_system.h"

namespace tavrolo {

struct BaseLight {
    Vector3 direction{0, -1, 1};  // The way that it travels.
    ColorF color{128, 128, 128, 0};
    ColorF ambientColor{128, 128, 128, 0};
};

/// What a level says about its glow, its base light, and the dancers' shadows and star-power trails.
struct FxLevelSettings : Object {
    FxLevelSettings();

    void Serialize(Serializer& serializer) override;

    int blurSamples = 2;
    float blurStrength = 1.2f;
    int blendFactor = 255;  // How much of the glow is added, up to 255.
    BaseLight baseLight;

    /// Its lightmaps and its way of emitting are the `FxManager`'s to fill in.
    CharacterStage dancers;
    std::array<FastParticleSystem, LimbTrails::kSystemCount> starPowerFx;

private:
    void SerializeGlow(Serializer& serializer);
    void SerializeStarPower(Serializer& serializer);

    /// Another platform's values, which are only stored.
    struct {
        int blurSamples = 3;
        float blurFactor = 1;
        int blendFactor = 128;
        float outlineFadeOutDistance = 8;
        float outlineGlowSize = 1;
    } console;
};

}  // namespace tavrolo
