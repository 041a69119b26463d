#include "game/stage/level/elements/game_element.h"

namespace tavrolo {

void SerializePlacement(Serializer& serializer, Transform& transform) {
    Vector3 position = transform.GetTranslation();
    Quaternion rotation = transform.GetRotation();
    serializer.Field("Position", position);
    serializer.Field("Rotation", rotation);
    transform = Transform(position, rotation);
}

void SerializeTransform(Serializer& serializer, Transform& transform, const char* translationKey,
                        const char* rotationKey, const char* scaleKey) {
    Vector3 translation = transform.GetTranslation();
    Quaternion rotation = transform.GetRotation();
    Vector3 scale = transform.GetScale();
    serializer.Field(translationKey, translation);
    serializer.Field(rotationKey, rotation);
    serializer.Field(scaleKey, scale);
    transform = Transform(translation, rotation, scale);
}

}  // namespace tavrolo
