#include "game/dance/hud/dance_bar_message.h"

#include "engine/foundation/random.h"
#include "engine/render/immediate_batch.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/dance/hud/masked_vertex.h"
#include "game/dance/hud/message_texture_generator.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {
namespace {

constexpr float kScale = 0.75f;
constexpr float kShowSeconds = 1;
constexpr float kFadeSeconds = 0.1f;

constexpr int kSlices = 64;
constexpr float kArcRadius = 300;
constexpr float kArcAngle = kHalfPi;
/// A quarter of the arc's length, which keeps the shape of the texture.
constexpr float kBandWidth = kArcRadius * kArcAngle / 4;

/// A strip from left to right: the outer vertex of each cut, then the inner one.
using Arc = std::array<MaskedVertex, 2 * (kSlices + 1)>;

Arc BendBand(const MenuRenderer& renderer, const Vector2& middle, Color32 color) {
    const Vector2 centre = middle + Vector2(0, kArcRadius);
    Arc arc;
    for (int i = 0; i < std::ssize(arc); ++i) {
        const Vector2 place(static_cast<float>(i / 2) / kSlices, static_cast<float>(i % 2));
        const float angle = (place.x - 0.5f) * kArcAngle;
        const float radius = kArcRadius + (0.5f - place.y) * kBandWidth;
        const Vector2 pixel = renderer.TransformPoint(centre + Vector2(std::sin(angle), -std::cos(angle)) * radius);
        arc[i] = {{pixel.x - 0.5f, pixel.y - 0.5f, 0}, color, place, place};
    }
    return arc;
}

void DrawGlow(const Arc& arc, Texture* glow, float intensity) {
    const RenderState::Blending screen(Blend::InvDestColor, Blend::One);
    const QuadColors colors = SameColor(Color32(ColorF(intensity, intensity, intensity)));
    for (size_t i = 0; i + 3 < arc.size(); i += 2) {
        const MaskedVertex &a = arc[i], &b = arc[i + 2], &c = arc[i + 3], &d = arc[i + 1];
        ImmediateDrawTexturedQuad({a.position, b.position, c.position, d.position}, colors,
                                  {a.texCoord, b.texCoord, c.texCoord, d.texCoord}, glow);
    }
}

void DrawLetters(const Arc& arc, const Ref<Texture>& letters, const Ref<Texture>& gradient, Shader* shader) {
    if (!shader) return;
    const RenderState::Blending blending;
    const RenderState::CullMode bothSides(Cull::None);
    MaskTextureMaterial material;
    material.texture = gradient;
    material.mask = letters;
    ImmediateBatch::Draw(*shader, &material, MaskedVertex::Declaration(), PrimitiveType::TriangleStrip, arc);
}

}  // namespace

DanceBarMessage::DanceBarMessage()
    : gradient(LoadPicture("gradient.tga")), letterShader(ShaderManager::Instance().GetShader("BlendTextureShader")) {
    SetSize(PPoint(TextureGenerator::kWidth, TextureGenerator::kHeight));
    SetScale({kScale, kScale});
}

DanceBarMessage::DanceBarMessage(const DanceBarMessage&) = default;
DanceBarMessage::~DanceBarMessage() = default;

Ref<DanceBarMessage::TextureGenerator> DanceBarMessage::GetTextureGenerator() {
    return TextureGenerator::shared ? TextureGenerator::shared : new TextureGenerator;
}

void DanceBarMessage::AcquireTextureGenerator() {
    generator = GetTextureGenerator();
}

void DanceBarMessage::Show(Kind kind) {
    if (pending != Kind::None) {
        pending = kind;
    } else if (kind == current) {
        timeLeft = MaxFloat(timeLeft, kShowSeconds - kFadeSeconds);
    } else if (current != Kind::None) {
        pending = kind;
        timeLeft = MinFloat(timeLeft, kFadeSeconds);
    } else {
        Begin(kind);
    }
}

void DanceBarMessage::Begin(Kind kind) {
    current = kind;
    variant = RandomGenerator::NextInt(TextureGenerator::GetVariantCount(kind));
    timeLeft = kShowSeconds;
}

void DanceBarMessage::ResetEffects() {
    current = pending = Kind::None;
    timeLeft = intensity = 0;
    variant = 0;
}

void DanceBarMessage::Update(float dt) {
    timeLeft = MaxFloat(timeLeft - dt, 0);
    intensity = timeLeft >= kFadeSeconds ? MinFloat(intensity + dt / kFadeSeconds, 1)
                                         : MinFloat(intensity, timeLeft / kFadeSeconds);
    if (timeLeft > 0) return;
    current = Kind::None;
    if (pending != Kind::None) Begin(std::exchange(pending, Kind::None));
}

void DanceBarMessage::Draw(MenuRenderer& renderer) {
    if (current == Kind::None || !generator) return;
    const TextureGenerator::Word& word = generator->GetWord(current, variant);
    const Arc arc = BendBand(renderer, GetSize().ToPixels() / 2, Color32(White(intensity)));
    DrawGlow(arc, word.glow.Get(), intensity);
    DrawLetters(arc, word.letters, gradient, letterShader.Get());
}

}  // namespace tavrolo
