#pragma once

#include <optional>

#include "game/stage/effects/fx_level_settings.h"
#include "game/stage/effects/stage_fx.h"
#include "game/stage/shaders/dynamic_lightmap.h"

namespace tavrolo {

/// The dynamic lightmaps through which the show's lights reach the shaders. The first light of each is the base light.
class StageLighting : NonCopyable {
public:
    StageLighting(const BaseLight& levelLight, const BaseLight& dancerLight, bool mirrored);

    /// Each frame: clear, then add each effect's. Those for which there is no room are dropped.
    void ClearEffectLights();
    void AddEffectLight(const FxLight& light);

    /// With the scene's camera pushed.
    void Render();

    DynamicLightmap set;  // Effects only: the base light is baked into the set.
    DynamicLightmap dancers;
    DynamicLightmap audience;  // The base light only.
    std::optional<DynamicLightmap> reflections;

private:
    int lightCount = 1;
};

}  // namespace tavrolo
