#include "game/stage/level/editable/editable_sphere.h"

#include <algorithm>

#include "engine/data/object/serializer.h"

namespace tavrolo {

void EditableSphere::Serialize(Serializer& serializer) {
    serializer.Field("Color", color);
    const Serializer::Group group(serializer, "Sphere");
    serializer.Field("Center", sphere.center);
    serializer.Field("Radius", sphere.radius);
    if (serializer.IsReading()) {
        transform.SetTranslation(sphere.center);
        transform.SetScale({sphere.radius, sphere.radius, sphere.radius});
    }
}

void EditableSphere::UpdateSphereFromTransform() {
    const Vector3& scale = transform.GetScale();
    sphere = {transform.GetTranslation(), std::max({0.0f, scale.x, scale.y, scale.z})};
}

}  // namespace tavrolo
