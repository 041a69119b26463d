#include "game/stage/effects/stage_lighting.h"

namespace tavrolo {
namespace {

constexpr Vector3 kMirror{1, 1, -1};

void SetUp(DynamicLightmap& lightmap, const BaseLight& base, const Vector3& flip = {1, 1, 1}) {
    lightmap.Init();
    for (int slot = 0; slot < DynamicLightmap::kLightCount; ++slot) {
        lightmap.SetRampTexture(slot, "[PP]/Common/Effects/Textures/light_ramp_128x128_spec0.tga");
    }
    lightmap.clear = true;
    lightmap.clearColor = base.ambientColor;

    DynamicLightmapLight& first = lightmap.lights.front();
    first.direction = base.direction.Scaled(flip);
    first.color = base.color;
    first.enabled = true;
}

void SetLight(DynamicLightmapLight& slot, const FxLight& light, const Vector3& flip = {1, 1, 1}) {
    slot.color = light.color;
    slot.direction = light.direction.Scaled(flip);
    slot.enabled = light.enabled;
}

}  // namespace

StageLighting::StageLighting(const BaseLight& levelLight, const BaseLight& dancerLight, bool mirrored) {
    constexpr ColorF kNone{0.0f, 0.0f, 0.0f, 0.0f};
    SetUp(set, {levelLight.direction, kNone, kNone});
    SetUp(dancers, dancerLight);
    SetUp(audience, levelLight);
    if (mirrored) SetUp(reflections.emplace(), dancerLight, kMirror);
}

void StageLighting::ClearEffectLights() {
    for (; lightCount > 1; --lightCount) {
        set.lights[lightCount - 1].enabled = dancers.lights[lightCount - 1].enabled = false;
        if (reflections) reflections->lights[lightCount - 1].enabled = false;
    }
}

void StageLighting::AddEffectLight(const FxLight& light) {
    if (!light.enabled || lightCount == DynamicLightmap::kLightCount) return;

    SetLight(set.lights[lightCount], light);
    SetLight(dancers.lights[lightCount], light);
    if (reflections) SetLight(reflections->lights[lightCount], light, kMirror);
    ++lightCount;
}

void StageLighting::Render() {
    for (DynamicLightmap* lightmap : {&set, &dancers, &audience}) lightmap->Render();
    if (reflections) reflections->Render();
}

}  // namespace tavrolo
