#include "game/frontend/dressing/dressing_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "game/services/wardrobe/wardrobe.h"

namespace tavrolo {
namespace {

/// Ry(across) x Rx(down), from angles in degrees.
Quaternion MakeRotation(float degreesAcross, float degreesDown) {
    return Quaternion(kAxisY, DegreesToRadians(degreesAcross)) * Quaternion(kAxisX, DegreesToRadians(degreesDown));
}

/// Along the arc from `from` to `to`, even where the other way round would be shorter.
Quaternion FollowArc(const Quaternion& from, const Quaternion& to, float weight) {
    const float theta = std::acos(std::clamp(from.Dot(to), -1.0f, 1.0f));
    if (std::abs(theta) < std::numeric_limits<float>::epsilon()) return from;
    const float sine = std::sin(theta);
    return from * (std::sin((1 - weight) * theta) / sine) + to * (std::sin(weight * theta) / sine);
}

}  // namespace

void DressingCamera::SetCharacter(Gender gender, int character) {
    using Settings = CustomizationSettings;
    const bool male = gender == Gender::Male;
    const int own = std::clamp(character - (male ? Settings::kSetupsPerGender : 0), 0, Settings::kSetupsPerGender - 1);
    setupIndex = (male ? Settings::kFirstMaleSetup : Settings::kFirstFemaleSetup) + own;
}

void DressingCamera::Enter() {
    shownFraming = framing;
    Step(0, true);
    if (framing == Framing::Body) blending = false;
    framing = Framing::Body;
    GetSettings().changed = true;
}

void DressingCamera::MoveTo(Framing next) {
    if (next == framing) return;
    if (blending && next == shownFraming) {
        // Back the way it came, from where it is: the ease is symmetric, so this leaves the camera in place.
        std::swap(shownFraming, framing);
        blendTime = GetSettings().cameraAnimationDuration - blendTime;
        return;
    }
    if (!blending) blendTime = 0;
    blending = true;
    framing = next;
}

bool DressingCamera::Step(float dt, bool forced) {
    CustomizationSettings& settings = GetSettings();
    const float duration = settings.cameraAnimationDuration;
    if (forced || settings.changed) {
        settings.changed = false;
    } else if (shownFraming == framing) {
        blending = false;
        return false;
    } else if ((blendTime += dt) >= duration) {
        shownFraming = framing;
        blending = false;
    }

    // Without a duration the camera jumps, and 0 / 0 would put it nowhere.
    const float weight = duration > 0 ? 0.5f - 0.5f * std::cos(kPi * blendTime / duration) : 1;
    const Transform from = GetView(shownFraming);
    const Transform to = GetView(framing);
    transform = Transform(from.GetTranslation() + (to.GetTranslation() - from.GetTranslation()) * weight,
                          FollowArc(from.GetRotation(), to.GetRotation(), weight));
    return true;
}

CustomizationSettings& DressingCamera::GetSettings() const {
    return ownSettings ? *ownSettings : Wardrobe::Instance().GetSettings();
}

const CustomizationCameraSetup& DressingCamera::GetSetup() const {
    return GetSettings().cameraSetups[setupIndex];
}

Transform DressingCamera::GetView(Framing view) const {
    const CustomizationCameraSetup& setup = GetSetup();
    switch (view) {
    case Framing::Head: return Transform(setup.posHead, MakeRotation(setup.angleHHead, setup.angleVHead));
    case Framing::Shoes: return Transform(setup.posShoes, MakeRotation(setup.angleHShoes, setup.angleVShoes));
    default: return Transform(setup.posBody, MakeRotation(setup.angleHBody, setup.angleVBody));
    }
}

}  // namespace tavrolo
