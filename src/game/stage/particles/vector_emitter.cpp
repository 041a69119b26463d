#include "game/stage/particles/vector_emitter.h"

#include <algorithm>

#include "engine/foundation/random.h"

namespace tavrolo {
namespace {

using Shape = decltype(VectorEmitter::shape);

Shape MakeShape(int type) {
    const Shape shapes[] = {PointEmitter(), BoxEmitter(), SphereEmitter(), CircleEmitter()};
    return shapes[type >= 0 && type < std::ssize(shapes) ? type : 0];
}

}  // namespace

Vector3 BoxEmitter::Emit() const {
    Vector3 point;
    for (int axis = 0; axis < 3; ++axis) point[axis] = halfExtents[axis] * RandomGenerator::NextFloatSigned();
    return point;
}

Vector3 SphereEmitter::Emit() const {
    const float azimuth = RandomGenerator::NextFloat01() * kTwoPi - kPi;
    const float polar = RandomGenerator::NextFloat01() * kPi;
    return Vector3(std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)) * radius;
}

Vector3 CircleEmitter::Emit() const {
    const float angle = RandomGenerator::NextFloat01() * kTwoPi;
    const float draw = filled ? RandomGenerator::NextFloat01() : RandomGenerator::NextFloatSigned();
    const float distance = filled ? draw * draw * radius : radius + ringWidth * draw / 2;
    const float lift = height * RandomGenerator::NextFloatSigned() / 2;

    Vector3 point;
    if (plane < 0 || plane > 2) return point;
    point[plane] = lift;
    point[(plane + 1) % 3] = std::cos(angle) * distance;
    point[(plane + 2) % 3] = std::sin(angle) * distance;
    return point;
}

void CircleEmitter::Serialize(Serializer& serializer) {
    serializer.Field("radius", radius);
    serializer.Field("plane", plane);
    serializer.Field("filled", filled);
    serializer.Field("ringWidth", ringWidth);
    serializer.Field("height", height);
}

Vector3 VectorEmitter::Emit() const {
    return position + std::visit([](const auto& held) { return held.Emit(); }, shape);
}

void VectorEmitter::Serialize(Serializer& serializer) {
    int type = static_cast<int>(shape.index());
    serializer.Field("Type", type);
    // Another shape is a new emitter, at the origin and untagged.
    if (const Shape stored = MakeShape(type); stored.index() != shape.index()) *this = {{}, stored};

    const Serializer::Group group(serializer, "");
    serializer.Field("Position", position);
    std::visit([&](auto& held) { held.Serialize(serializer); }, shape);
}

VectorEmitter& GenericVectorEmitter::AddBoxEmitter(const Vector3& center, const Vector3& halfExtents, int tag) {
    return AddEmitter({center, BoxEmitter{halfExtents}, tag});
}

VectorEmitter& GenericVectorEmitter::AddCopyOf(int tag) {
    const VectorEmitter& main = entries.front().emitter;
    return AddEmitter({main.position, main.shape, tag});
}

int GenericVectorEmitter::IndexOfTag(int tag) const {
    for (int index = 1; index < GetEmitterCount(); ++index) {
        if (entries[index].emitter.tag == tag) return index;
    }
    return 0;
}

VectorEmitter* GenericVectorEmitter::FindByTag(int tag) {
    const int index = IndexOfTag(tag);
    return index > 0 ? &entries[index].emitter : nullptr;
}

void GenericVectorEmitter::RemoveByTag(int tag) {
    if (const int index = IndexOfTag(tag); index > 0) entries.erase(entries.begin() + index);
}

void GenericVectorEmitter::RemoveEmitter(const VectorEmitter* emitter) {
    const auto found =
        std::find_if(entries.begin() + 1, entries.end(), [&](const Entry& entry) { return &entry.emitter == emitter; });
    if (found != entries.end()) entries.erase(found);
}

void GenericVectorEmitter::SetActiveByTag(int tag, bool active) {
    if (const int index = IndexOfTag(tag); index > 0) SetActive(index, active);
}

int GenericVectorEmitter::ChooseEntry(bool skipMain) const {
    const int count = GetEmitterCount();
    const int first = count == 1 || (entries.front().running && !skipMain) ? 0 : 1;
    return count - first == 1 ? first : RandomGenerator::NextIntRange(first, count);
}

bool GenericVectorEmitter::Step(float dt, float duration, bool keep) {
    if (duration == 0 && entries.front().running) entries.front().time = 0;

    bool anyRunning = false;
    for (int index = GetEmitterCount() - 1; index >= 0; --index) {
        Entry& entry = entries[index];
        if (!entry.running) continue;
        if (duration == 0) return true;

        entry.time += dt;
        entry.running = entry.time < duration;
        anyRunning = anyRunning || entry.running;
        if (!entry.running && index > 0 && !keep) entries.erase(entries.begin() + index);
    }
    return anyRunning;
}

void GenericVectorEmitter::CopyFrom(const GenericVectorEmitter& other) {
    entries = other.entries;
    for (Entry& entry : entries) entry.emitter.tag = 0;
}

void GenericVectorEmitter::Serialize(Serializer& serializer) {
    VectorEmitter& main = entries.front().emitter;
    main.Serialize(serializer);
    if (!serializer.IsReading()) return;
    for (auto added = entries.begin() + 1; added != entries.end(); ++added) {
        *added = {{main.position, main.shape, added->emitter.tag}};
    }
}

}  // namespace tavrolo
