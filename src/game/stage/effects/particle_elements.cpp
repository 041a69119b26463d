#include "game/stage/effects/particle_elements.h"

#include "game/services/song/song.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/level/elements/layout_mesh.h"

namespace tavrolo {

void ParticleElement::SerializeParticles(Serializer& serializer) {
    const Serializer::Group group(serializer, "particle system");
    particles.Serialize(serializer);
}

GeParticleSystem::GeParticleSystem() {
    FxManager::Instance().RegisterParticleElement(this);
}

GeParticleSystem::~GeParticleSystem() {
    if (FxManager* manager = FxManager::Existing()) manager->UnregisterParticleElement(this);
}

void GeParticleSystem::Serialize(Serializer& serializer) {
    SerializeParticles(serializer);
    serializer.Field("rotate with gameelement", rotateWithElement);
    SerializePlacement(serializer, transform);
    if (!serializer.IsReading()) return;

    particles.parent = this;
    particles.rotatePositions = particles.rotateVelocities = rotateWithElement;
}

void GeParticleSystem::Update(float dt) {
    particles.SetPosition(transform.GetTranslation());
    particles.Update(dt);
}

SpeakerFx::SpeakerFx() {
    AttachParticles();
    FxManager::Instance().RegisterSpeaker(this);
}

SpeakerFx::~SpeakerFx() {
    if (FxManager* manager = FxManager::Existing()) manager->UnregisterSpeaker(this);
}

void SpeakerFx::Serialize(Serializer& serializer) {
    serializer.Field("LayoutFilename", layoutFilename);
    SerializeParticles(serializer);
    if (!serializer.IsReading()) return;

    LoadLayout();
    AttachParticles();
}

void SpeakerFx::Update(float dt) {
    if (Song::Instance().HasBeatTicked()) {
        for (const Transform& placement : layout) {
            transform = placement;
            particles.Emit(1);
        }
    }
    particles.Update(dt);
}

void SpeakerFx::AttachParticles() {
    particles.parent = this;
    particles.autoEmit = false;
    particles.rotatePositions = particles.rotateVelocities = true;
}

void SpeakerFx::LoadLayout() {
    if (layoutFilename.empty()) return;
    layout.clear();
    for (const LayoutTriangle& triangle : LoadLayoutTriangles(layoutFilename)) {
        Vector3 forward, side;
        MakeOrthonormalBasis(forward, side, triangle.normal, true);
        layout.emplace_back(triangle.center, Quaternion(Matrix3x3(side, triangle.normal, forward).Transposed()));
    }
}

}  // namespace tavrolo
