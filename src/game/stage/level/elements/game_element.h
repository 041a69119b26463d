#pragma once

#include "engine/data/object/serializer.h"
#include "engine/render/render_object.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Base of whatever is placed in a level. The cast that creates an element owns it, and the element enrols itself
/// with the manager that drives it.
class GameElement : public RenderObject {
public:
    using RenderObject::RenderObject;

    virtual void Update(float /*dt*/) {}
};

/// Base of the elements that are particular to this game.
class TavroloGameElement : public GameElement {
public:
    using GameElement::GameElement;
};

/// Visits "Position" and "Rotation", and leaves the scale at 1.
void SerializePlacement(Serializer& serializer, Transform& transform);

/// Visits the translation, the rotation and the scale under the given keys.
void SerializeTransform(Serializer& serializer, Transform& transform, const char* translationKey,
                        const char* rotationKey, const char* scaleKey);

}  // namespace tavrolo
