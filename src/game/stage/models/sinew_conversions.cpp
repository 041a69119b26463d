#include "game/stage/models/sinew_conversions.h"

#include <cstring>

#include "sinew/sinew.h"

namespace tavrolo {

Transform SinewTransformToEngine(const sinew::sinew_transform& transform) {
    const float *p = transform.Position, *q = transform.Orientation, *s = transform.ScaleShear;
    return Transform({p[0], p[1], p[2]}, {q[3], q[0], q[1], q[2]}, {s[0], s[4], s[8]});
}

void EngineTransformToSinew(const Transform& transform, sinew::sinew_transform& result) {
    const Vector3 &p = transform.GetTranslation(), &s = transform.GetScale();
    const Quaternion& q = transform.GetRotation();
    const float position[] = {p.x, p.y, p.z};
    const float orientation[] = {q.x, q.y, q.z, q.w};
    const float scaleShear[] = {s.x, 0, 0, 0, s.y, 0, 0, 0, s.z};
    sinew::SetTransform(result, position, orientation, scaleShear);
}

Matrix4x4 SinewMatrixToEngine(const float* matrix4x4) {
    Matrix4x4 matrix;
    std::memcpy(matrix.m, matrix4x4, sizeof matrix.m);
    return matrix.Transposed();
}

void EngineMatrixToSinew(const Matrix4x4& matrix, float* result4x4) {
    std::memcpy(result4x4, matrix.Transposed().m, sizeof matrix.m);
}

Matrix4x4 SinewTransformToMatrix(const sinew::sinew_transform& transform) {
    float matrix[16];
    sinew::BuildCompositeTransform4x4(transform, matrix);
    return SinewMatrixToEngine(matrix);
}

}  // namespace tavrolo
