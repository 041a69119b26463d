#pragma once

#include <vector>

#include "game/stage/level/elements/game_element.h"
#include "game/stage/particles/fast_particle_system.h"

namespace tavrolo {

/// Base of the elements that carry a particle system, whose particles are born relative to the element.
class ParticleElement : public GameElement, NonCopyable {
public:
    void Render(RendererInterface& renderer) override { particles.Render(renderer); }

    FastParticleSystem& GetParticleSystem() { return particles; }

protected:
    void SerializeParticles(Serializer& serializer);

    FastParticleSystem particles;
};

/// An emitter placed in a level. The `FxManager` knows it for as long as it lives.
class GeParticleSystem : public ParticleElement {
public:
    GeParticleSystem();
    ~GeParticleSystem() override;

    void Serialize(Serializer& serializer) override;
    void Update(float dt) override;

    void MoveParticles(const Vector3& offset) { particles.MoveParticles(offset); }

private:
    bool rotateWithElement = false;
};

/// On every beat, emits one particle from each triangle of a layout mesh, with +Y along the triangle's normal. The
/// `FxManager` knows it for as long as it lives.
class SpeakerFx : public ParticleElement {
public:
    SpeakerFx();
    ~SpeakerFx() override;

    void Serialize(Serializer& serializer) override;
    void Update(float dt) override;

private:
    void AttachParticles();
    void LoadLayout();

    String layoutFilename;
    std::vector<Transform> layout;
};

}  // namespace tavrolo
