#include "game/frontend/dressing/dressing_camera.h"

#include <algorithm>
#include <cmath>

#include "game/services/wardrobe/wardrobe.h"

namespace tavrolo {
namespace {

float GetDuration() {
    return Wardrobe::Instance().GetSettings().cameraAnimationDuration;
}

Transform MakeView(const Vector3& position, float degreesAcross, float degreesDown) {
    constexpr float kToRadians = kPi / 180;
    return Transform(position,
                     Quaternion(kAxisY, degreesAcross * kToRadians) * Quaternion(kAxisX, degreesDown * kToRadians));
}

}  // namespace

void DressingCamera::Start(Gender gender, int character) {
    using Settings = CustomizationSettings;
    const bool male = gender == Gender::Male;
    const int own = std::clamp(character - (male ? Settings::kSetupsPerGender : 0), 0, Settings::kSetupsPerGender - 1);
    *this = {};
    setup = Wardrobe::Instance()
                .GetSettings()
                .cameraSetups[(male ? Settings::kFirstMaleSetup : Settings::kFirstFemaleSetup) + own];
}

void DressingCamera::MoveTo(Framing framing) {
    if (!IsMoving()) blendTime = 0;
    target = framing;
}

void DressingCamera::Update(float dt) {
    blendTime += dt;
    if (blendTime >= GetDuration()) shown = target;
}

Transform DressingCamera::GetTransform() const {
    const Transform to = GetView(target);
    if (!IsMoving() || blendTime >= GetDuration()) return to;

    const Transform from = GetView(shown);
    const float weight = 0.5f - 0.5f * std::cos(kPi * blendTime / GetDuration());
    return Transform(from.GetTranslation() + (to.GetTranslation() - from.GetTranslation()) * weight,
                     Slerp(from.GetRotation(), to.GetRotation(), weight));
}

Transform DressingCamera::GetView(Framing framing) const {
    switch (framing) {
    case Framing::Head: return MakeView(setup.posHead, setup.angleHHead, setup.angleVHead);
    case Framing::Shoes: return MakeView(setup.posShoes, setup.angleHShoes, setup.angleVShoes);
    default: return MakeView(setup.posBody, setup.angleHBody, setup.angleVBody);
    }
}

}  // namespace tavrolo
