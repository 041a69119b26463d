#pragma once

#include <optional>
#include <vector>

#include "game/stage/level/elements/game_element.h"
#include "game/stage/level/splines/spline_interpolator.h"

namespace tavrolo {

/// Vertical, in radians.
inline constexpr float kDefaultFov = 0.7853982f;

/// The rotation without roll that turns +Z to a unit `direction`.
Quaternion LookRotation(const Vector3& direction);

/// A camera placed on the stage, looking along the +Z of its transform. It stands or travels along a spline, aims at
/// a dancer or along another spline, and zooms by a schedule. The `CameraManager` knows it for as long as it lives.
class CameraElement : public GameElement {
public:
    CameraElement();
    CameraElement(const CameraElement& other);
    ~CameraElement() override;

    void Serialize(Serializer& serializer) override;
    void Update(float dt) override;
    void UpdatePosition(float dt);

    /// For a cut to this camera. `force` rewinds even those splines that would carry on.
    void Restart(bool force);

    float GetFov() const { return fov; }

private:
    enum class PositionType { Fixed = 0, Spline = 1 };
    enum class TargetType { None = 0, Character = 1, Spline = 2 };

    /// Reaches `fov` from the key before over `duration` seconds.
    struct FovKey {
        float fov = kDefaultFov;
        float duration = 1;
    };

    CameraElement& operator=(const CameraElement&) = default;

    void SerializeFovSchedule(Serializer& serializer);
    float EvaluateFovSchedule() const;

    void UpdateTarget(float dt, bool smoothing);
    std::optional<Vector3> FindCharacterTarget() const;
    void LookAt(const Vector3& point);

    PositionType positionType = PositionType::Fixed;
    std::optional<SplineInterpolator> positionInterpolator;

    TargetType targetType = TargetType::None;
    std::optional<SplineInterpolator> targetInterpolator;
    int targetCharacter = 0;
    /// Takes the place of `targetCharacter` when two play.
    int randomCharacter = 0;
    int targetBone = -1;
    /// As the camera sees it: to the right, up, and away.
    Vector3 targetOffset;
    /// The share of the way to the target that the aim covers in a second.
    float targetSmoother = 1;
    Vector3 smoothedTarget;

    std::vector<FovKey> fovSchedule{{kDefaultFov, 99}};
    float fovTimer = 0;
    float fov = kDefaultFov;
};

}  // namespace tavrolo
