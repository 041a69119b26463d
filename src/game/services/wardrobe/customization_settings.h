#pragma once

#include <array>

#include "engine/data/object/object.h"
#include "engine/foundation/math/color.h"
#include "engine/foundation/math/vector.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Where the camera stands, and its horizontal and vertical angle, to show each part of one character.
struct CustomizationCameraSetup {
    void Serialize(Serializer& serializer);

    Vector3 posBody, posHead, posShoes;
    float angleHHead = 0, angleHBody = 0, angleHShoes = 0;
    float angleVHead = 0, angleVBody = 0, angleVShoes = 0;
};

/// The light and the cameras of the customization screen.
class CustomizationSettings : public Object {
public:
    static constexpr int kFirstMaleSetup = 0;
    static constexpr int kFirstFemaleSetup = 3;
    static constexpr int kSetupsPerGender = 3;

    void Serialize(Serializer& serializer) override;

    /// By gender, then by base mesh.
    std::array<CustomizationCameraSetup, 2 * kSetupsPerGender> cameraSetups;
    /// In seconds.
    float cameraAnimationDuration = 0.75f;
    Vector3 lightDirection{0, -1, 1};
    ColorF lightColor{128, 128, 128, 0};
    ColorF ambientColor{128, 128, 128, 0};
    /// False until a cast has filled this.
    bool loaded = false;
    /// Set when the settings are read or edited, and by the customization screen's entry; placing its camera clears
    /// it, so that the camera follows an edit.
    bool changed = false;

private:
    void SerializeCameras(Serializer& serializer, const char* gender, int firstSetup);
};

}  // namespace tavrolo
