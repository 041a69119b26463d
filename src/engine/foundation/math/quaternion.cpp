#include "engine/foundation/math/quaternion.h"

namespace orvandel {

Quaternion::Quaternion(const Vector3& axis, float angle) {
    const Vector3 v = axis * std::sin(angle / 2);
    *this = {std::cos(angle / 2), v.x, v.y, v.z};
}

Quaternion::Quaternion(const Matrix3x3& rotation) {
    const auto& m = rotation.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0) {
        const float fourW = 2 * std::sqrt(trace + 1);
        *this = {fourW / 4, (m[2][1] - m[1][2]) / fourW, (m[0][2] - m[2][0]) / fourW, (m[1][0] - m[0][1]) / fourW};
        return;
    }

    // Near a half turn w vanishes, so divide by the largest of the other components.
    int i = m[1][1] > m[0][0] ? 1 : 0;
    if (m[2][2] > m[i][i]) i = 2;
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    const float fourI = 2 * std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1);

    Vector3 v;
    v[i] = fourI / 4;
    v[j] = (m[j][i] + m[i][j]) / fourI;
    v[k] = (m[k][i] + m[i][k]) / fourI;
    *this = {(m[k][j] - m[j][k]) / fourI, v.x, v.y, v.z};
}

Quaternion Quaternion::Inverted() const {
    const float norm = Dot(*this);
    return norm > 0 ? Quaternion(w, -x, -y, -z) * (1 / norm) : Quaternion();
}

Quaternion Quaternion::Normalized() const {
    const float norm = Dot(*this);
    return norm > 0 ? *this * (1 / std::sqrt(norm)) : Quaternion();
}

Matrix3x3 Quaternion::ToMatrix() const {
    return {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t) {
    const float cosine = from.Dot(to);
    const Quaternion nearTo = cosine < 0 ? to * -1 : to;

    // Close together the arc is a line, and its sine too small to divide by.
    constexpr float kNearlyParallel = 0.9995f;
    if (std::abs(cosine) > kNearlyParallel) return (from * (1 - t) + nearTo * t).Normalized();

    const float angle = std::acos(std::abs(cosine));
    return (from * std::sin((1 - t) * angle) + nearTo * std::sin(t * angle)) * (1 / std::sin(angle));
}

}  // namespace orvandel
