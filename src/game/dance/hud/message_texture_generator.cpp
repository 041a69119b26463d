#include "game/dance/hud/message_texture_generator.h"

#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_target.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/shader_manager.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"
#include "game/stage/shaders/materials.h"
#include "game/stage/shaders/screen_quad.h"

namespace tavrolo {
namespace {

using Generator = DanceBarMessage::TextureGenerator;

struct TextRange {
    int firstId;
    int count;
};

/// By `DanceBarMessage::Kind`.
constexpr TextRange kTexts[] = {{13500, 3}, {13503, 3}, {13506, 3}, {13510, 1}};

constexpr FloatRect kPicture{0, 0, Generator::kWidth, Generator::kHeight};
constexpr float kTextTop = 10;
constexpr int kBlurRounds = 3;
constexpr Vector2 kGlowOffsets[] = {{-2, 2}, {-2, 0}, {-2, -2}, {0, -2}, {2, -2}, {2, 0}, {2, 2}, {0, 2}};
constexpr Vector2 kRimOffsets[] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
constexpr Vector2 kInPlace[] = {{0, 0}};

void Stamp(RenderTarget& target, const String& markup, std::span<const Vector2> offsets) {
    const ScopedRenderTarget bound(target);
    for (const Vector2& offset : offsets) {
        TextDisplay::Instance().DrawText(markup, kPicture.width, kPicture.height, offset.x, kTextTop + offset.y);
    }
}

void Wipe(RenderTarget& target) {
    const ScopedRenderTarget bound(target);
    RenderDevice::Instance().Clear(ClearFlags::All, Color32(0, 0, 0, 0));
}

void Blur(const RenderTarget& from, RenderTarget& to, std::string_view shaderName, float texel) {
    const Ref<Shader> shader = ShaderManager::Instance().GetShader(shaderName);
    if (!shader) return;
    const ScopedRenderTarget bound(to);
    const RenderState::AlphaBlendEnable replace(false);
    const auto material = MakeRef<BlurShaderMaterial>();
    material->texture = from.GetTexture();
    material->texture->SetAddressing(AddressMode::Clamp);
    material->blurSize = texel;
    DrawScreenQuad(*shader, material.Get(), kPicture);
}

Ref<Texture> Keep(RenderTarget& target) {
    auto copy = MakeRef<Texture>(target.GetWidth(), target.GetHeight());
    copy->SetAddressing(AddressMode::Clamp);
    target.ReadBack(*copy);
    return copy;
}

Generator::Word RenderWord(int textId, RenderTarget& main, RenderTarget& spare) {
    const String markup =
        "[align hcenter][color 255 255 255 255]" + TextManager::Instance().GetText(textId) + "[/color][/align]";
    Wipe(main);
    Stamp(main, markup, kGlowOffsets);
    for (int round = 0; round < kBlurRounds; ++round) {
        Blur(main, spare, "BlurHorizontalShader", 1 / kPicture.width);
        Blur(spare, main, "BlurVerticalShader", 1 / kPicture.height);
    }
    Stamp(main, markup, kRimOffsets);

    Wipe(spare);
    Stamp(spare, markup, kInPlace);
    return {Keep(main), Keep(spare)};
}

}  // namespace

DanceBarMessage::TextureGenerator::TextureGenerator() {
    shared = this;
    const OrthogonalCamera camera(kPicture.width, kPicture.height);
    const ScopedCamera inPixels(camera);
    const ScopedWorld unmoved{Matrix4x4()};
    const RenderState::ZEnable noDepthTest(false);
    const RenderState::ZWriteEnable noDepthWrite(false);
    RenderTarget main(kWidth, kHeight), spare(kWidth, kHeight);
    for (const auto [firstId, count] : kTexts) {
        std::vector<Word>& variants = words.emplace_back();
        for (int i = 0; i < count; ++i) variants.push_back(RenderWord(firstId + i, main, spare));
    }
}

int DanceBarMessage::TextureGenerator::GetVariantCount(Kind kind) {
    return kTexts[static_cast<int>(kind)].count;
}

}  // namespace tavrolo
