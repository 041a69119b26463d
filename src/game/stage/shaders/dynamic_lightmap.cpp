#include "game/stage/shaders/dynamic_lightmap.h"

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/shaders/dynamic_lightmap_shader.h"
#include "game/stage/shaders/screen_quad.h"

namespace tavrolo {
namespace {

struct QuadVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 texCoord;
};

}  // namespace

DynamicLightmap::DynamicLightmap() = default;
DynamicLightmap::~DynamicLightmap() = default;

void DynamicLightmap::Init() {
    target = std::make_unique<RenderTarget>(kSize, kSize);
    target->GetTexture()->SetAddressing(AddressMode::Clamp);
    material = MakeRef<DynamicLightmapShaderMaterial>();
    shader = ShaderManager::Instance().GetShader("DynamicLightmapShader");
    debugMaterial = MakeRef<DynamicLightmapDebugShaderMaterial>(target->GetTexture());
    debugShader = ShaderManager::Instance().GetShader("DynamicLightmapDebugShader");
    quadDeclaration = VertexFormat{kPositionElement, kNormalElement, kTexCoord0Element}.CreateDeclaration();
}

void DynamicLightmap::Release() {
    material.Reset();
    shader.Reset();
    debugMaterial.Reset();
    debugShader.Reset();
    quadDeclaration.reset();
    target.reset();
}

void DynamicLightmap::SetRampTexture(int slot, std::string_view path) {
    Ref<Texture>& ramp = lights[slot].texture;
    ramp = TextureManager::Instance().LoadTexture(path, TextureLoad::Plain);
    if (ramp) ramp->SetAddressing(AddressMode::Clamp);
}

void DynamicLightmap::Render() {
    if (!target) return;
    material->view = RenderEngine::Instance().GetView();
    material->materialColor = materialColor;
    material->cleared = clear;
    material->lightsUsed = 0;

    // The shader takes each pixel's normal from its ball texture, and reads none from the vertices.
    constexpr Vector3 kNormal{1, 0, 0};
    const QuadCorners corners = RectToQuadCorners({0, 0, kSize, kSize});
    const QuadVertex quad[] = {
        {corners[0], kNormal, {0, 0}},
        {corners[1], kNormal, {1, 0}},
        {corners[3], kNormal, {0, 1}},
        {corners[2], kNormal, {1, 1}},
    };

    RenderDevice& device = RenderDevice::Instance();
    const ScopedRenderTarget intoTarget(*target);
    device.BeginScene();
    if (clear) device.Clear(ClearFlags::All, Color32(clearColor.WithAlpha(0)));
    {
        const ScopedCamera inPixels(camera);
        const ScopedWorld unmoved({});
        for (const DynamicLightmapLight& light : lights) {
            if (!light.enabled) continue;
            if (light.texture) material->lightRamp = light.texture;
            material->light = &light;
            ImmediateBatch::Draw(*shader, material.Get(), *quadDeclaration, PrimitiveType::TriangleStrip, quad);
            ++material->lightsUsed;
        }
    }
    device.EndScene();
}

void DynamicLightmap::DrawDebug(const Vector2& position) {
    constexpr float kDebugSize = 256;
    if (!target) return;
    const RenderState::ZEnable noTest(false);
    const RenderState::ZWriteEnable noWrite(false);
    DrawScreenQuad(*debugShader, debugMaterial.Get(), {position.x, position.y, kDebugSize, kDebugSize});
}

}  // namespace tavrolo
