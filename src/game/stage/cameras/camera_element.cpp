#include "game/stage/cameras/camera_element.h"

#include "engine/foundation/random.h"
#include "game/services/rules/game_logic.h"
#include "game/stage/cameras/camera_manager.h"
#include "game/stage/characters/character_manager.h"

namespace tavrolo {
namespace {

/// An interpolator that is still `wanted` is kept.
void SerializeInterpolator(Serializer& serializer, const char* groupName, bool wanted,
                           std::optional<SplineInterpolator>& interpolator) {
    if (!wanted) {
        interpolator.reset();
        return;
    }
    if (!interpolator) interpolator.emplace();
    const Serializer::Group group(serializer, groupName);
    interpolator->Serialize(serializer);
}

}  // namespace

Quaternion LookRotation(const Vector3& direction) {
    const float horizontal = std::hypot(direction.x, direction.z);
    const float yaw = horizontal > 0 ? std::atan2(direction.x, direction.z) : 0;
    return Quaternion(kAxisY, yaw) * Quaternion(kAxisX, -std::atan2(direction.y, horizontal));
}

CameraElement::CameraElement() {
    CameraManager::Instance().RegisterCamera(this);
}

CameraElement::CameraElement(const CameraElement& other) : CameraElement() {
    *this = other;
}

CameraElement::~CameraElement() {
    if (CameraManager* manager = CameraManager::Existing()) manager->UnregisterCamera(this);
}

void CameraElement::Serialize(Serializer& serializer) {
    SerializePlacement(serializer, transform);
    SerializeFovSchedule(serializer);

    serializer.Field("Position Type", positionType);
    SerializeInterpolator(serializer, "Position Spline", positionType == PositionType::Spline, positionInterpolator);

    serializer.Field("Target Type", targetType);
    SerializeInterpolator(serializer, "Target Spline", targetType == TargetType::Spline, targetInterpolator);
    if (targetType == TargetType::Character) {
        serializer.Field("Target offset", targetOffset);
        serializer.Field("Target Character", targetCharacter);
        serializer.Field("Target Bone Index", targetBone);
        serializer.Field("Target Smoother", targetSmoother);
    }
}

void CameraElement::SerializeFovSchedule(Serializer& serializer) {
    const Serializer::Group group(serializer, "Fov Settings");
    fovSchedule.resize(serializer.Count("Fov Setting Count", fovSchedule.size()));
    for (size_t i = 0; i < fovSchedule.size(); ++i) {
        serializer.Field(String::CreateFormatted("Fov %zu", i), fovSchedule[i].fov);
        serializer.Field(String::CreateFormatted("Fov Time %zu", i), fovSchedule[i].duration);
    }
}

void CameraElement::Update(float dt) {
    UpdatePosition(dt);
    UpdateTarget(dt, true);
    transform.SetScale({1, 1, 1});
    fovTimer += dt;
    fov = EvaluateFovSchedule();
}

void CameraElement::UpdatePosition(float dt) {
    if (!positionInterpolator) return;
    positionInterpolator->Update(dt);
    transform.SetTranslation(positionInterpolator->GetPosition());
}

void CameraElement::Restart(bool force) {
    fovTimer = 0;
    if (positionInterpolator) positionInterpolator->Restart(force);
    if (targetInterpolator) targetInterpolator->Restart(force);
    if (targetType != TargetType::Character) return;

    UpdateTarget(0, false);
    if (GameLogic::Instance().IsMultiplayerMode()) {
        randomCharacter = RandomGenerator::NextIntRange(0, CharacterManager::Instance().GetCharacterCount());
    }
}

float CameraElement::EvaluateFovSchedule() const {
    if (fovSchedule.size() == 1) return fovSchedule.front().fov;

    float from = kDefaultFov;
    float start = 0;
    for (const FovKey& key : fovSchedule) {
        if (start + key.duration > fovTimer) {
            const float progress = (fovTimer - start) / key.duration;
            return Lerp(from, key.fov, (1 - std::cos(progress * kPi)) / 2);
        }
        from = key.fov;
        start += key.duration;
    }
    return from;
}

void CameraElement::UpdateTarget(float dt, bool smoothing) {
    if (targetInterpolator) {
        targetInterpolator->Update(dt);
        LookAt(targetInterpolator->GetPosition());
    } else if (targetType == TargetType::Character) {
        const std::optional<Vector3> target = FindCharacterTarget();
        if (!target) return;
        smoothedTarget = smoothing ? Lerp(smoothedTarget, *target, MinFloat(targetSmoother * dt, 1)) : *target;
        LookAt(smoothedTarget);
    }
}

std::optional<Vector3> CameraElement::FindCharacterTarget() const {
    const int index = GameLogic::Instance().IsMultiplayerMode() ? randomCharacter : targetCharacter;
    const Character* character = CharacterManager::Instance().GetCharacter(index);
    if (!character || !character->GetModel()) return std::nullopt;

    // A bone that the pose lacks lies at the model's origin.
    const AnimatedModel& model = *character->GetModel();
    Vector3 target = model.transform.ApplyToPoint(model.GetWorldPose()->GetBoneTransform(targetBone).GetTranslation());
    target.y += targetOffset.y;

    const Vector3 sight = target - transform.GetTranslation();
    if (sight.LengthSquared() == 0) return std::nullopt;
    const Vector3 left = sight.Normalized().Cross(kAxisY);
    const Vector3 back = left.Cross(kAxisY);
    return target - left * targetOffset.x - back * targetOffset.z;
}

void CameraElement::LookAt(const Vector3& point) {
    const Vector3 sight = point - transform.GetTranslation();
    if (sight.LengthSquared() > 0) transform.SetRotation(LookRotation(sight.Normalized()));
}

}  // namespace tavrolo
