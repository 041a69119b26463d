#include "baker/moves/arm_space.h"

#include <algorithm>

namespace baker {
namespace {

using namespace orvandel;

// Between the women's and the men's, in centimetres.
constexpr Vector3 kShoulder(17, 137, -1);
constexpr float kLongestReach = 56;

constexpr Vector3 kAhead(0.5f, 0, 0.8660254f);
constexpr Vector3 kOutwards(0.8660254f, 0, -0.5f);

Quaternion SwingOf(const Setting& arm) {
    const Vector3 towards = kOutwards * arm[kArmAcross] + kAxisY * arm[kArmRaise];
    const float degrees = towards.Length();
    return degrees > 0 ? Quaternion(kAhead.Cross(towards / degrees), DegreesToRadians(degrees)) : Quaternion();
}

}  // namespace

Setting ToArmAngles(Setting authored) {
    const Vector3 reach = Vector3(authored[0], authored[1], authored[2]) - kShoulder;
    const Vector2 aside(reach.Dot(kOutwards), reach.y);
    const float degrees = RadiansToDegrees(std::atan2(aside.Length(), reach.Dot(kAhead)));
    const Vector2 angles = aside.Length() > 0 ? aside.Normalized() * degrees : Vector2();
    authored[kArmAcross] = angles.x;
    authored[kArmRaise] = angles.y;
    authored[kArmReach] = std::min(reach.Length(), kLongestReach);
    return authored;
}

Vector3 WristOf(const Setting& arm) {
    return (kShoulder + SwingOf(arm).Rotate(kAhead) * arm[kArmReach]) / 100;
}

Vector3 ElbowDirectionOf(const Setting& arm) {
    const float flare = DegreesToRadians(arm[kArmElbow]);
    return SwingOf(arm).Rotate(kOutwards * std::sin(flare) - kAxisY * std::cos(flare));
}

}  // namespace baker
