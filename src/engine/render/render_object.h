#pragma once

#include "engine/data/object/object.h"
#include "engine/foundation/math/bounds.h"
#include "engine/foundation/math/transform.h"
#include "engine/render/renderer.h"

namespace orvandel {

/// An object with a place in the world, which can draw itself.
class RenderObject : public Object {
public:
    using Object::Object;

    virtual void Render(RendererInterface& /*renderer*/) {}

    /// Hands the object to the default renderer, which has it draw at once.
    virtual void Submit() { GetDefaultRenderer().Render(*this); }

    Transform transform;
    /// In the object's own space.
    BoundingBox boundingBox;
};

}  // namespace orvandel
