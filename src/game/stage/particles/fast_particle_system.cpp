#include "game/stage/particles/fast_particle_system.h"

#include <utility>

#include "engine/render/resources/texture_manager.h"
#include "game/stage/particles/stored_count.h"

namespace tavrolo {
namespace {

constexpr float kColorsPerSecond = 16;

float WrapAngle(float angle) {
    if (std::abs(angle) <= kPi) return angle;
    return std::isfinite(angle) ? std::remainder(angle, kTwoPi) : 0;
}

/// Files count the factors from 0. What is none of the first eight reads as "one".
void SerializeBlend(Serializer& serializer, std::string_view key, Blend& blend) {
    int stored = static_cast<int>(blend) - 1;
    serializer.Field(key, stored);
    blend = stored >= 0 && stored < 8 ? static_cast<Blend>(stored + 1) : Blend::One;
}

template <class Emitter>
void SerializeEmitter(Serializer& serializer, std::string_view key, Emitter& emitter) {
    const Serializer::Group group(serializer, key);
    emitter.Serialize(serializer);
}

}  // namespace

void FastParticleSystem::StepParticle(Particle& particle, float dt) const {
    if (!(particle.life > 0)) return;
    particle.position += particle.velocity * dt;
    particle.velocity += gravity * dt;
    particle.angle += particle.spin * dt;
    particle.size += particle.growth * dt;
}

FastParticleSystem::FastParticleSystem() {
    colors.keys = {ColorF::kWhite, ColorF::kBlack, ColorF::kBlack, ColorF::kBlack};
}

void FastParticleSystem::Serialize(Serializer& serializer) {
    serializer.Field("autoGenerateParticles", autoEmit);
    serializer.Field("Base value for emitter fade", emitterFadeBase);
    capacity = SerializeCountOrNone(serializer, "numParticles", capacity, Serializer::kMaxCount);
    serializer.Field("emitter", emissionRate);
    serializer.Field("PositionEmitter LifeTime", emissionSeconds);
    serializer.Field("Particle orientation", orientation);
    orientation = static_cast<Orientation>(static_cast<int>(orientation) & 7);

    if (positionEmitter.enabled) SerializeEmitter(serializer, "position", positionEmitter);
    SerializeEmitter(serializer, "velocity", velocityEmitter);
    SerializeEmitter(serializer, "angle", angleEmitter);
    SerializeEmitter(serializer, "deltaAngle", spinEmitter);
    SerializeEmitter(serializer, "size", sizeEmitter);
    SerializeEmitter(serializer, "deltaSize", growthEmitter);
    SerializeEmitter(serializer, "lifeTime", lifetimeEmitter);
    serializer.Field("gravity", gravity);

    serializer.Field("fadeInTimeFactor", colors.fadeIn);
    serializer.Field("fadeOutTimeFactor", colors.fadeOut);
    for (int number = 1; ColorF & key : colors.keys) serializer.Field("Color " + std::to_string(number++), key);
    SerializeBillboard(serializer);
    if (serializer.IsReading()) Build();
}

void FastParticleSystem::SerializeBillboard(Serializer& serializer) {
    const Serializer::Group group(serializer, "Billboard");
    serializer.Field("texture", textureName);
    SerializeBlend(serializer, "Blend Src", sourceBlend);
    SerializeBlend(serializer, "Blend Dest", destinationBlend);
    serializer.Field("Z Write", depthWrite);
    serializer.Field("Z Test", depthTest);
}

void FastParticleSystem::Build() {
    Release();
    poolSize = capacity;
    particles.reserve(poolSize);
    vertices.reserve(6 * particles.capacity());
    if (!textureName.empty()) texture = TextureManager::Instance().LoadTextureOrMissing(textureName);
    colors.Build(lifetimeEmitter.GetMaximum() * kColorsPerSecond);
}

void FastParticleSystem::Release() {
    poolSize = 0;
    particles = std::vector<Particle>();
    vertices = std::vector<ImmediateVertex>();
    texture = nullptr;
}

void FastParticleSystem::Update(float dt) {
    if (autoEmit && poolSize > 0) {
        const bool placesRun = positionEmitter.Step(dt, emissionSeconds);
        if (velocityEmitter.Step(dt, 0) && placesRun) {
            const float due = emissionRate * rateScale * dt + emissionRemainder;
            const int count = TruncateToInt(due);
            emissionRemainder = due - std::trunc(due);
            Emit(count);
        }
    }

    for (Particle& particle : particles) {
        particle.life -= dt;
        StepParticle(particle, dt);
        particle.angle = WrapAngle(particle.angle);
    }
    std::erase_if(particles, [](const Particle& particle) { return !(particle.life > 0); });
}

Particle* FastParticleSystem::Emit(int count, const VectorEmitter* from) {
    Particle* last = nullptr;
    for (int i = 0; i < count && i < poolSize && std::ssize(particles) < poolSize; ++i) {
        const float lifetime = lifetimeEmitter.Emit();
        if (lifetime > 0) last = &particles.emplace_back(MakeParticle(lifetime, from));
    }
    return last;
}

Particle FastParticleSystem::MakeParticle(float lifetime, const VectorEmitter* from) const {
    const auto turned = [this](const Vector3& v, bool turn) {
        return turn && parent ? parent->transform.GetRotation().Rotate(v) : v;
    };
    return {
        .life = lifetime,
        .inverseLifetime = 1 / lifetime,
        .position = GetPosition() + turned(from ? from->Emit() : positionEmitter.Emit(), rotatePositions),
        .velocity = turned(velocityEmitter.Emit(), rotateVelocities),
        .angle = WrapAngle(angleEmitter.Emit()),
        .spin = spinEmitter.Emit(),
        .size = sizeEmitter.Emit(),
        .growth = growthEmitter.Emit(),
    };
}

bool FastParticleSystem::Prewarm() {
    if (poolSize == 0) return false;
    const bool wasEmitting = std::exchange(autoEmit, true);
    for (int step = 0; step < 900; ++step) Update(1.0f / 30);
    autoEmit = wasEmitting;
    return true;
}

void FastParticleSystem::MoveParticles(const Vector3& offset) {
    for (Particle& particle : particles) particle.position += offset;
}

void FastParticleSystem::SetLocalTransform(bool on, const Vector3& offset, const Quaternion& rotation) {
    localTransform = on ? std::optional(Transform(offset, rotation)) : std::nullopt;
}

BoundingSphere FastParticleSystem::ComputeBounds(BoundingBox& box) const {
    box.Reset();
    for (const Particle& particle : particles) {
        const Vector3 center = particle.position - GetPosition();
        const Vector3 reach = Vector3(1, 1, 1) * (0.7f * particle.size);
        box.Merge({center - reach, center + reach});
    }
    if (box.IsEmpty()) return {};

    for (int axis = 0; axis < 3; ++axis) {
        box.minimum[axis] = std::floor(box.minimum[axis]) - 1;
        box.maximum[axis] = std::ceil(box.maximum[axis]) + 1;
    }
    return {box.GetCenter(), (box.maximum - box.minimum).Length()};
}

}  // namespace tavrolo
