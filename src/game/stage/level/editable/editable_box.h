#pragma once

#include "engine/foundation/math/color.h"
#include "game/stage/level/editable/editable_object.h"

namespace tavrolo {

/// A handle that is picked as a box along the world's axes, whatever its rotation, and shown as its owner's name.
class EditableBox : public EditableObject {
public:
    void Serialize(Serializer& serializer) override;
    std::optional<float> HitTest(const Ray& ray) const override;

    /// With the scene's camera pushed.
    void Draw() override { DrawLabel(); }
    void DrawHighlighted(bool selected) override;

    Vector3 size{1, 1, 1};
    ColorF color = ColorF::kWhite;

private:
    void DrawLabel() const;
};

}  // namespace tavrolo
