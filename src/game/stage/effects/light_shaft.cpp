#include "game/stage/effects/light_shaft.h"

#include <utility>

#include "engine/render/device/render_state.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "game/services/song/song.h"

namespace tavrolo {
namespace {

ColorF Premultiplied(const ColorF& color) {
    return (color * color.a).WithAlpha(1);
}

}  // namespace

void LightShaftFxSettings::Serialize(Serializer& serializer) {
    serializer.Field("BaseRadius", baseRadius);
    serializer.Field("ConeAngle", coneAngle);
    serializer.Field("Length", length);
    serializer.Field("BaseColor", baseColor);
    serializer.Field("TopColor", topColor);
    serializer.Field("IsDynamicLight", isDynamicLight);
    serializer.Field("DynamicLightWeight", lightWeight);
    baseColor.Saturate();
    topColor.Saturate();
    lightColor = baseColor;
}

LightShaftFxSettings LightShaftFxSettings::Dark() const {
    LightShaftFxSettings dark = *this;
    dark.baseColor = dark.topColor = ColorF::kBlack;
    dark.isDynamicLight = false;
    return dark;
}

LightShaftFxSettings LightShaftFxSettings::Blend(const LightShaftFxSettings& from, const LightShaftFxSettings& to,
                                                 float t) {
    // An end that gives no light takes the other's colour, at no weight.
    const ColorF& fromLight = (from.isDynamicLight ? from : to).lightColor;
    const ColorF& toLight = (to.isDynamicLight ? to : from).lightColor;
    return {
        .baseRadius = Lerp(from.baseRadius, to.baseRadius, t),
        .coneAngle = RadiansToDegrees(LerpAngle(DegreesToRadians(from.coneAngle), DegreesToRadians(to.coneAngle), t)),
        .length = Lerp(from.length, to.length, t),
        .baseColor = Lerp(Premultiplied(from.baseColor), Premultiplied(to.baseColor), t),
        .topColor = Lerp(Premultiplied(from.topColor), Premultiplied(to.topColor), t),
        .isDynamicLight = from.isDynamicLight || to.isDynamicLight,
        .lightWeight = Lerp(from.isDynamicLight ? from.lightWeight : 0, to.isDynamicLight ? to.lightWeight : 0, t),
        .lightColor = Lerp(fromLight, toLight, t),
    };
}

LightShaft::LightShaft()
    : shaftTexture(
          TextureManager::Instance().LoadTextureOrMissing("[PP]/Common/Effects/Textures/TX_Lightshaft_standard.tga")),
      whiteTexture(TextureManager::Instance().LoadTextureOrMissing("[PP]/Common/Effects/Textures/white.tga")) {
    // The beam's edges fade to nothing; wrapping would bleed the far edge in.
    shaftTexture->SetAddressing(AddressMode::Clamp);
}

float LightShaft::GetSortKey() const {
    const Vector3& base = transform.GetTranslation();
    return MinFloat(DepthOf(base), DepthOf(base + GetUpAxis() * GetShown().length));
}

bool LightShaft::TakeBeat(float fadeTime) {
    const Song& song = Song::Instance();
    if (!(song.GetSecondsPerBeat() > 0)) return false;

    const float phase = std::fmod(song.GetTimeInBeat() + fadeTime, song.GetSecondsPerBeat());
    return std::exchange(lastPhase, phase) - phase > song.GetSecondsPerBeat() / 2;
}

void LightShaft::RenderSecondPass(RendererInterface&) {
    if (!active) return;

    // The beam is a flat fan, turned about its axis to face the camera, with a square cap across its base.
    const Vector3 axis = GetUpAxis();
    Vector3 side = axis.Cross(RenderEngine::Instance().GetView().Row(2).Xyz());
    if (Vector3 unused; side.Normalize() < FLT_EPSILON) MakeOrthonormalBasis(side, unused, axis, true);

    const LightShaftFxSettings& look = GetShown();
    const Vector3 core = side * look.baseRadius, depth = axis.Cross(side) * look.baseRadius;
    const Vector3 spread = side * (2 * std::tan(DegreesToRadians(look.coneAngle) / 2) * look.length);
    const Vector3 base = transform.GetTranslation(), end = base + axis * look.length;
    const Color32 baseColor(Premultiplied(look.baseColor)), topColor(Premultiplied(look.topColor));
    const ImmediateVertex points[] = {
        {end - spread, topColor, {0, 0}},
        {end - core, topColor, {0.375f, 0}},
        {base - core, baseColor, {0.375f, 1}},
        {end + core, topColor, {0.625f, 0}},
        {base + core, baseColor, {0.625f, 1}},
        {end + spread, topColor, {1, 0}},
        {base - core - depth, baseColor, {0.25f, 1}},
        {base - core + depth, baseColor, {0.25f, 0.75f}},
        {base + core - depth, baseColor, {0, 1}},
        {base + core + depth, baseColor, {0, 0.75f}},
    };
    constexpr int kCorners[] = {6, 7, 8, 7, 9, 8, 0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4};
    ImmediateVertex vertices[std::size(kCorners)];
    for (std::size_t i = 0; i < std::size(kCorners); ++i) vertices[i] = points[kCorners[i]];

    const RenderState::Blending additive(Blend::One, Blend::One);
    const RenderState::ZWriteEnable seeThrough(false);
    const RenderState::CullMode bothSides(Cull::None);
    ImmediateDrawTriangles(vertices, shaftTexture.Get());
}

}  // namespace tavrolo
