#include "game/services/wardrobe/customization_settings.h"

#include "engine/data/object/serializer.h"

namespace tavrolo {

void CustomizationCameraSetup::Serialize(Serializer& serializer) {
    serializer.Field("Pos Shoes", posShoes);
    serializer.Field("Pos Body", posBody);
    serializer.Field("Pos Head", posHead);
    serializer.Field("Angle H Shoes", angleHShoes);
    serializer.Field("Angle H Body", angleHBody);
    serializer.Field("Angle H Head", angleHHead);
    serializer.Field("Angle V Shoes", angleVShoes);
    serializer.Field("Angle V Body", angleVBody);
    serializer.Field("Angle V Head", angleVHead);
}

void CustomizationSettings::Serialize(Serializer& serializer) {
    {
        const Serializer::Group group(serializer, "LightSetup");
        serializer.Field("Direction", lightDirection);
        serializer.Field("Color", lightColor);
        serializer.Field("AmbientColor", ambientColor);
    }
    SerializeCameras(serializer, "Male", kFirstMaleSetup);
    SerializeCameras(serializer, "Female", kFirstFemaleSetup);
    serializer.Field("Camera Animation Duration", cameraAnimationDuration);
    if (serializer.IsReading()) loaded = changed = true;
}

void CustomizationSettings::SerializeCameras(Serializer& serializer, const char* gender, int firstSetup) {
    const Serializer::Group genderGroup(serializer, String::CreateFormatted("CameraSetup %s", gender));
    for (int i = 0; i < kSetupsPerGender; ++i) {
        const Serializer::Group setupGroup(serializer, String::CreateFormatted("%s%d", gender, i + 1));
        cameraSetups[firstSetup + i].Serialize(serializer);
    }
}

}  // namespace tavrolo
