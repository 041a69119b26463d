#include "game/stage/shaders/dynamic_lightmap_shader.h"

#include "engine/data/image/image.h"
#include "engine/render/device/render_device.h"

namespace tavrolo {
namespace {

/// The normals of a ball: red is to the right, green toward the viewer, blue down.
Image EncodeBallNormals() {
    constexpr int kSize = DynamicLightmap::kSize;
    const auto encode = [](float c) { return TruncateToInt(MinFloat(c * 128 + 128.5f, 255)); };

    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = 2.0f * x / kSize - 1, v = 2.0f * y / kSize - 1;
            const Vector3 n = Vector3(u, v, std::sqrt(MaxFloat(0, 1 - u * u - v * v))).Normalized();
            image.SetPixel(x, y, Color32(encode(n.x), encode(n.z), encode(n.y), encode(n.x)));
        }
    }
    return image;
}

/// Half as long, so that a dot product with it spans a ramp, and with y down as in the picture.
Vector3 ToRampAxis(const Vector3& direction) {
    if (direction.LengthSquared() == 0) return {};
    return direction.Normalized().Scaled({0.5f, -0.5f, 0.5f});
}

}  // namespace

DynamicLightmapShader::DynamicLightmapShader(ShaderRecipe recipe)
    : GameShaderFor(std::move(recipe)), ballNormals(MakeRef<Texture>(EncodeBallNormals())) {
    ballNormals->SetAddressing(AddressMode::Clamp);
}

void DynamicLightmapShader::Apply(const DynamicLightmapShaderMaterial& material) {
    states.PushAlphaBlendEnable(material.cleared || material.lightsUsed > 0);
    states.PushSrcBlend(Blend::One);
    states.PushDestBlend(Blend::One);
    states.PushZEnable(false);
    SetTextureStage(1, ballNormals.Get());
    if (!material.light) return;

    // From here on, z is toward the viewer.
    const Vector3 travel = material.view.TransformDirection(material.light->direction).Scaled({1, 1, -1});
    const Vector3 toLight = travel.LengthSquared() > 0 ? -travel.Normalized() : Vector3();
    FindConstant("ind0").SetVector3(ToRampAxis(toLight));
    FindConstant("ind1").SetVector3(ToRampAxis(toLight + kAxisZ));
    FindConstant("lightColor").SetVector(material.light->color);
    FindConstant("materialColor").SetVector(material.materialColor);
}

}  // namespace tavrolo
