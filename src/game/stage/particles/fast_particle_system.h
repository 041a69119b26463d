#pragma once

#include <optional>
#include <span>

#include "engine/render/device/render_state.h"
#include "engine/render/render_object.h"
#include "engine/render/resources/texture.h"
#include "engine/render/resources/vertex_types.h"
#include "game/stage/particles/color_ramp.h"
#include "game/stage/particles/float_emitter.h"
#include "game/stage/particles/vector_emitter.h"

namespace tavrolo {

struct Particle {
    float life = 0;  // Seconds left.
    float inverseLifetime = 0;
    Vector3 position, velocity;
    float angle = 0, spin = 0;
    float size = 0, growth = 0;  // From the centre to a corner.
};

/// A fixed pool of particles, moved on the CPU and drawn as one batch of quads. It is set up by reading its settings,
/// or by filling its fields and calling `Build`; after that it allocates nothing. Without a texture it is not drawn.
class FastParticleSystem : public RenderObject {
public:
    /// Which way the quads face.
    enum class Orientation { Camera, AlongX, AlongY, AlongZ, Parent, Velocity };

    FastParticleSystem();

    void Serialize(Serializer& serializer) override;

    /// Empties the pool, and makes room for `capacity` particles.
    void Build();

    /// Frees the pool and the texture. The settings stay, for the next `Build`.
    void Release();

    void Update(float dt);
    void Render(RendererInterface& renderer) override;

    /// Moves a live particle on by `dt`, without ageing it or bringing its angle back into range. A dead one stays.
    void StepParticle(Particle& particle, float dt) const;

    /// As many as there is room for, from `from` in place of the position emitter. Returns the last, or null.
    Particle* Emit(int count, const VectorEmitter* from = nullptr);

    /// Runs for thirty seconds, emitting. False without a pool.
    bool Prewarm();

    void SetPosition(const Vector3& value) { transform.SetTranslation(value); }
    Vector3 GetPosition() const { return (parent ? parent->transform : transform).GetTranslation(); }
    void MoveParticles(const Vector3& offset);

    /// Both affect only the drawing.
    void SetLocalTransform(bool on, const Vector3& offset, const Quaternion& rotation);
    void SetFade(bool on, float factor) { fade = on ? factor : 1; }

    /// Generous, and relative to `GetPosition`.
    BoundingSphere ComputeBounds(BoundingBox& box) const;

    std::span<const Particle> GetParticles() const { return particles; }

    /// Particles are born around it, and may take its rotation. It is borrowed.
    const RenderObject* parent = nullptr;
    bool rotatePositions = false;
    bool rotateVelocities = false;

    int capacity = 0;
    bool autoEmit = true;
    float emissionRate = 100;  // Per second.
    float rateScale = 1;
    float emissionSeconds = 0;  // 0 for ever.
    GenericVectorEmitter positionEmitter, velocityEmitter;
    GenericFloatEmitter angleEmitter, spinEmitter, sizeEmitter, growthEmitter, lifetimeEmitter;
    Vector3 gravity{0, -9.81f, 0};

    ColorRamp colors;
    String textureName;
    Orientation orientation = Orientation::Camera;
    Blend sourceBlend = Blend::SrcAlpha;
    Blend destinationBlend = Blend::InvSrcAlpha;
    bool depthWrite = false;
    bool depthTest = true;

private:
    void SerializeBillboard(Serializer& serializer);
    /// Draws the living particles as quads, with its own render states.
    void RenderParticles(RendererInterface& renderer);
    Particle MakeParticle(float lifetime, const VectorEmitter* from) const;
    Color32 ColorOf(const Particle& particle) const;

    int poolSize = 0;
    std::vector<Particle> particles;  // The living, oldest first.
    std::vector<ImmediateVertex> vertices;
    Ref<Texture> texture;
    float emissionRemainder = 0;
    float emitterFadeBase = 0;  // Only stored.
    float fade = 1;
    std::optional<Transform> localTransform;
};

}  // namespace tavrolo
