#pragma once

#include "engine/data/object/serializer.h"
#include "engine/foundation/random.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Gives each new particle one of its numbers: always the same, or spread evenly around a base.
struct GenericFloatEmitter {
    enum class Type { Constant, Linear };

    float Emit() const { return type == Type::Linear ? base + variance * RandomGenerator::NextFloatSigned() : base; }
    float GetMaximum() const { return base + variance; }

    /// Takes the other's type and values; `CopyTo` gives it these.
    void CopyFrom(const GenericFloatEmitter& other) { *this = other; }
    void CopyTo(GenericFloatEmitter& other) const { other = *this; }

    /// A change of type starts from zeros.
    bool SetType(Type newType) {
        if (newType != Type::Linear) newType = Type::Constant;
        if (newType == type) return false;
        *this = {newType};
        return true;
    }

    void Serialize(Serializer& serializer) {
        Type stored = type;
        serializer.Field("Type", stored);
        SetType(stored);

        const Serializer::Group group(serializer, "");
        serializer.Field(type == Type::Linear ? "Base Value" : "Value", base);
        if (type == Type::Linear) serializer.Field("Variance", variance);
    }

    Type type = Type::Constant;
    float base = 0;
    float variance = 0;
};

}  // namespace tavrolo
