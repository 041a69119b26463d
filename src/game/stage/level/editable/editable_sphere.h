#pragma once

#include "engine/foundation/math/color.h"
#include "engine/render/render_object.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// An editor's handle for a point with a reach. It is never drawn.
class EditableSphere : public RenderObject {
public:
    EditableSphere() { transform.SetScale({}); }

    void Serialize(Serializer& serializer) override;
    void Submit() override {}

    /// The radius becomes the largest component of the scale.
    void UpdateSphereFromTransform();

    ColorF color = ColorF::kWhite;
    /// What the handle stands for; borrowed.
    const Object* owner = nullptr;
    BoundingSphere sphere;
};

}  // namespace tavrolo
