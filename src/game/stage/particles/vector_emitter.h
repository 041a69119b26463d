#pragma once

#include <variant>
#include <vector>

#include "engine/data/object/serializer.h"
#include "engine/foundation/math/vector.h"
#include "game/services/engine_names.h"

/// What gives each new particle its place and its velocity. Every shape draws points around the origin.
namespace tavrolo {

struct PointEmitter {
    Vector3 Emit() const { return {}; }
    void Serialize(Serializer&) {}
};

struct BoxEmitter {
    Vector3 Emit() const;
    void Serialize(Serializer& serializer) { serializer.Field("Size", halfExtents); }

    Vector3 halfExtents;
};

/// On the surface.
struct SphereEmitter {
    Vector3 Emit() const;
    void Serialize(Serializer& serializer) { serializer.Field("radius", radius); }
    void SetRadius(float value) { radius = value; }

    float radius = 0;
};

/// A ring, or a disc that is denser in the middle, around the axis `plane`.
struct CircleEmitter {
    Vector3 Emit() const;
    void Serialize(Serializer& serializer);
    void SetRadius(float value) { radius = value; }

    float radius = 0;
    int plane = 1;
    bool filled = false;
    float ringWidth = 0;
    float height = 0;
};

/// A shape around a centre. The centre is the emitter's, whatever its shape, so a box is made from its centre and a
/// corner here rather than by the box itself.
struct VectorEmitter {
    Vector3 Emit() const;
    void Serialize(Serializer& serializer);

    /// Makes it a box around `center` that has `corner` as a corner.
    void SetFromPoints(const Vector3& center, const Vector3& corner) {
        position = center;
        shape = BoxEmitter{corner - center};
    }

    void SetPosition(const Vector3& value) { position = value; }
    const Vector3& GetPosition() const { return position; }
    /// Every shape may emit.
    bool IsActive() const { return true; }

    /// The other's shape and values, without its tag.
    void CopyFrom(const VectorEmitter& other) {
        position = other.position;
        shape = other.shape;
    }
    void CopyTo(VectorEmitter& other) const { other.CopyFrom(*this); }

    Vector3 position;

    /// Stored by its index.
    std::variant<PointEmitter, BoxEmitter, SphereEmitter, CircleEmitter> shape;

    /// For an owner to find an added emitter by.
    int tag = 0;
};

/// A main emitter, and any number of added ones that share the work with it for a while.
class GenericVectorEmitter {
public:
    /// Index 0 is the main emitter.
    VectorEmitter& GetEmitterAt(int index) { return entries[index].emitter; }
    int GetEmitterCount() const { return static_cast<int>(entries.size()); }

    /// Drops the added emitters, and restarts the main one.
    void SetEmitter(const VectorEmitter& emitter) { entries.assign(1, {emitter}); }

    /// The result is good until the list next changes.
    VectorEmitter& AddEmitter(const VectorEmitter& emitter) { return entries.emplace_back(Entry{emitter}).emitter; }
    VectorEmitter& AddBoxEmitter(const Vector3& center, const Vector3& halfExtents, int tag);
    VectorEmitter& AddCopyOf(int tag);

    /// Among the added emitters only: 0 and null for none.
    int IndexOfTag(int tag) const;
    VectorEmitter* FindByTag(int tag);
    void RemoveByTag(int tag);
    void RemoveEmitter(const VectorEmitter* emitter);
    void SetActiveByTag(int tag, bool active);

    /// A mark for the owner's use: an inactive entry still emits.
    void SetActive(int index, bool active) { entries[index].active = active; }
    bool IsActive(int index) const { return entries[index].active; }

    void StopEntry(int index) { entries[index].running = false; }

    int ChooseEntry(bool skipMain = false) const;
    Vector3 EmitFrom(int index) const { return entries[index].emitter.Emit(); }
    Vector3 Emit() const { return EmitFrom(ChooseEntry()); }

    /// Ages the emitters, and says whether any still runs. Each lasts `duration`, or for ever if that is 0; an added
    /// one is then removed, unless it is to be kept.
    bool Step(float dt, float duration, bool keep = false);

    /// Stores the main emitter. Reading makes the added ones fresh copies of it.
    void Serialize(Serializer& serializer);

    /// One emitter for each of the other's, of its shape and values but untagged, as far on and as active.
    void CopyFrom(const GenericVectorEmitter& other);

    /// A system leaves out of its settings a position emitter that is not enabled.
    bool enabled = true;

private:
    struct Entry {
        VectorEmitter emitter;
        float time = 0;
        bool running = true;
        bool active = true;
    };

    std::vector<Entry> entries{1};
};

}  // namespace tavrolo
