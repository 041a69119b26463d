#pragma once

#include <optional>

#include "engine/data/object/factory.h"
#include "engine/data/object/object.h"
#include "engine/foundation/math/ray.h"
#include "engine/foundation/math/transform.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Base of a level editor's handles: shapes that can be stored, picked with a ray and shown.
class EditableObject : public Object {
public:
    virtual void Update(float /*dt*/) {}
    virtual void Draw() = 0;
    virtual void DrawHighlighted(bool /*selected*/) {}

    /// How far along the ray it is hit, if it is.
    virtual std::optional<float> HitTest(const Ray& ray) const = 0;
    /// False when the handle has no answer to an editor's question.
    virtual bool Query(std::string_view /*query*/, Variant& /*answer*/) { return false; }

    Transform transform;
    /// What the handle stands for; borrowed.
    const Object* owner = nullptr;
};

using EditableObjectFactory = Factory<EditableObject>;

}  // namespace tavrolo
