#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "game/stage/particles/fast_particle_system.h"

namespace tavrolo {
namespace {

using Orientation = FastParticleSystem::Orientation;

/// The two axes that span a quad.
struct QuadAxes {
    Vector3 a = kAxisX, b = kAxisY;
};

QuadAxes Facing(const Vector3& direction) {
    QuadAxes axes;
    if (direction.LengthSquared() == 0) return axes;
    MakeOrthonormalBasis(axes.a, axes.b, direction);
    return {axes.a, -axes.b};
}

QuadAxes AxesFor(Orientation orientation, const RenderObject* parent) {
    const Matrix4x4& view = RenderEngine::Instance().GetView();
    switch (orientation) {
    case Orientation::Camera: return {view.Row(0).Xyz(), view.Row(1).Xyz()};
    case Orientation::AlongX: return {kAxisY, kAxisZ};
    case Orientation::AlongY:
    case Orientation::Velocity: return {kAxisZ, kAxisX};
    case Orientation::AlongZ: return {kAxisY, kAxisX};
    case Orientation::Parent: return parent ? Facing(parent->transform.GetRotation().Rotate(kAxisZ)) : QuadAxes();
    }
    return {};
}

}  // namespace

Color32 FastParticleSystem::ColorOf(const Particle& particle) const {
    const Color32 color = colors.At(particle.life * particle.inverseLifetime);
    if (fade == 1) return color;

    // Additive particles take no notice of alpha.
    const auto faded = [this](int byte) { return TruncateToInt(static_cast<float>(byte) * fade + 0.5f); };
    if (sourceBlend == Blend::One) return {faded(color.R()), faded(color.G()), faded(color.B()), color.A()};
    return color.WithAlpha(faded(color.A()));
}

void FastParticleSystem::Render(RendererInterface& renderer) {
    if (texture && !particles.empty()) RenderParticles(renderer);
}

void FastParticleSystem::RenderParticles(RendererInterface&) {
    const QuadAxes shared = AxesFor(orientation, parent);
    const bool followsVelocity = orientation == Orientation::Velocity && !localTransform && fade == 1;
    vertices.clear();
    for (const Particle& particle : particles) {
        const auto [a, b] = followsVelocity ? Facing(particle.velocity) : shared;
        const float sine = std::sin(particle.angle) * particle.size, cosine = std::cos(particle.angle) * particle.size;
        const Vector3 first = a * cosine + b * sine, second = b * cosine - a * sine;
        const Vector3 center = localTransform ? localTransform->ApplyToPoint(particle.position) : particle.position;
        const Vector3 corners[] = {center + first, center + second, center - first, center - second};
        const Color32 color = ColorOf(particle);
        for (const int corner : {0, 1, 2, 0, 2, 3}) vertices.push_back({corners[corner], color, kWholeTexture[corner]});
    }

    const RenderState::ZWriteEnable write(depthWrite);
    const RenderState::ZEnable test(depthTest);
    const RenderState::CullMode bothSides(Cull::None);
    const RenderState::Blending blending(sourceBlend, destinationBlend);
    ImmediateDrawTriangles(vertices, texture.Get());
}

}  // namespace tavrolo
