#include "sinew/math/camera.h"

#include <algorithm>
#include <cmath>

#include "sinew/math/matrix3x3.h"
#include "sinew/math/matrix4x4.h"
#include "sinew/math/quaternion.h"
#include "sinew/math/vector.h"

namespace sinew {
namespace {

// The orbit's steps, with the rounded pi that has always been used for them.
constexpr float kOrbitRadiansPerStep = 0.5f * 3.14f / 180;
constexpr float kFineZoom = 0.005f;
constexpr float kCoarseZoom = 0.1f;

void RowOfInverseView(const sinew_camera& camera, int row, float sign, float* result) {
    for (int j = 0; j < 3; ++j) result[j] = sign * camera.InverseView4x4[4 * row + j];
}

/// The row vector times a full 4x4.
void TransformRow4(float* result, const float* row, const float* matrix) {
    float product[4];
    for (int j = 0; j < 4; ++j) {
        product[j] = row[0] * matrix[j] + row[1] * matrix[4 + j] + row[2] * matrix[8 + j] + row[3] * matrix[12 + j];
    }
    VectorCopy4(result, product);
}

void BuildView(sinew_camera& camera) {
    float base[9];
    if (camera.UseQuaternionOrientation) {
        QuaternionToMatrix3x3(base, camera.Orientation);
    } else {
        MatrixCopy3x3(base, camera.OrientationMatrix);
    }
    const float ce = std::cos(camera.ElevAzimRoll[0]), se = std::sin(camera.ElevAzimRoll[0]);
    const float ca = std::cos(camera.ElevAzimRoll[1]), sa = std::sin(camera.ElevAzimRoll[1]);
    const float cr = std::cos(camera.ElevAzimRoll[2]), sr = std::sin(camera.ElevAzimRoll[2]);
    const float azimuth[9] = {ca, 0, sa, 0, 1, 0, -sa, 0, ca};
    const float elevation[9] = {1, 0, 0, 0, ce, -se, 0, se, ce};
    const float roll[9] = {cr, -sr, 0, sr, cr, 0, 0, 0, 1};
    float r[9];
    MatrixMultiply3x3(r, base, azimuth);
    MatrixMultiply3x3(r, r, elevation);
    MatrixMultiply3x3(r, r, roll);

    float* view = camera.View4x4;
    float* inverse = camera.InverseView4x4;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            view[4 * i + j] = r[3 * i + j];
            inverse[4 * i + j] = r[3 * j + i];
        }
        view[4 * i + 3] = inverse[4 * i + 3] = 0;
    }
    for (int j = 0; j < 3; ++j) {
        const float column[3] = {r[j], r[3 + j], r[6 + j]};
        view[12 + j] = -(camera.Offset[j] + VectorInnerProduct3(camera.Position, column));
        inverse[12 + j] = camera.Position[j] + VectorInnerProduct3(r + 3 * j, camera.Offset);
    }
    view[15] = inverse[15] = 1;
}

void BuildProjection(sinew_camera& camera) {
    const float t = std::tan(camera.FOVY * 0.5f);
    const float n = camera.NearClipPlane, f = camera.FarClipPlane, e = camera.ZRangeEpsilon;
    float* p = camera.Projection4x4;
    std::fill(p, p + 16, 0.0f);
    p[0] = camera.ScreenAspectRatio / (camera.PhysicalAspectRatio * t * camera.WindowAspectRatio);
    p[5] = 1 / t;
    p[11] = -1;
    float& depthScale = p[10];
    float& depthOffset = p[14];
    switch (camera.OutputZRange) {
    case CameraZRange::MinusOneToOne:
        depthScale = f == 0 ? e - 1 : (f + n) / (n - f);
        depthOffset = f == 0 ? (e - 2) * n : 2 * f * n / (n - f);
        break;
    case CameraZRange::MinusOneToZero:
        // With the far plane at infinity these are the limits of the finite forms.
        depthScale = f == 0 ? 0 : n / (n - f);
        depthOffset = f == 0 ? -n : f * n / (n - f);
        break;
    default:
        depthScale = f == 0 ? e - 1 : f / (n - f);
        depthOffset = f == 0 ? (e - 1) * n : f * n / (n - f);
        break;
    }

    float* inverse = camera.InverseProjection4x4;
    std::fill(inverse, inverse + 16, 0.0f);
    inverse[0] = 1 / p[0];
    inverse[5] = 1 / p[5];
    inverse[11] = 1 / p[14];
    inverse[14] = 1 / p[11];
    inverse[15] = -p[10] / (p[11] * p[14]);
}

}  // namespace

void InitializeDefaultCamera(sinew_camera& camera) {
    camera = {};
    camera.PhysicalAspectRatio = 1.33f;
    camera.ScreenAspectRatio = 1.33f;
    camera.WindowAspectRatio = 1;
    camera.FOVY = 1.0471976f;
    camera.NearClipPlane = 4;
    camera.FarClipPlane = 1000;
    camera.OutputZRange = CameraZRange::MinusOneToOne;
    camera.UseQuaternionOrientation = true;
    VectorCopy4(camera.Orientation, kIdentityQuaternion);
    MatrixCopy3x3(camera.OrientationMatrix, kIdentity3x3);
    BuildCameraMatrices(camera);
}

void SetCameraAspectRatios(sinew_camera& camera, float physical, float screenWidth, float screenHeight,
                           float windowWidth, float windowHeight) {
    camera.PhysicalAspectRatio = physical;
    camera.ScreenAspectRatio = screenWidth / screenHeight;
    camera.WindowAspectRatio = windowWidth / windowHeight;
}

void BuildCameraMatrices(sinew_camera& camera) {
    BuildView(camera);
    BuildProjection(camera);
}

void MoveCameraRelative(sinew_camera& camera, float x, float y, float z) {
    const float* axes = camera.InverseView4x4;
    for (int j = 0; j < 3; ++j) camera.Position[j] += x * axes[j] + y * axes[4 + j] + z * axes[8 + j];
}

void ZoomCamera(sinew_camera& camera, float fine, float coarse) {
    float& distance = camera.Offset[2];
    distance -= fine * kFineZoom * distance;
    distance -= coarse * kCoarseZoom * distance;
    distance = std::max(distance, camera.NearClipPlane);
}

void OrbitCamera(sinew_camera& camera, float dx, float dy) {
    camera.ElevAzimRoll[1] -= dx * kOrbitRadiansPerStep;
    camera.ElevAzimRoll[0] += dy * kOrbitRadiansPerStep;
}

void EnsureCameraSeesPoint(sinew_camera& camera, const float* point3) {
    float location[3], right[3], up[3], forward[3], d[3];
    GetCameraLocation(camera, location);
    GetCameraRight(camera, right);
    GetCameraUp(camera, up);
    GetCameraForward(camera, forward);
    VectorSubtract3(d, point3, location);
    const float* p = camera.Projection4x4;
    const float margin =
        std::max(std::abs(VectorInnerProduct3(d, right)) * p[0], std::abs(VectorInnerProduct3(d, up)) * p[5]) -
        VectorInnerProduct3(d, forward);
    if (margin > 0) camera.Offset[2] += margin;
}

void GetCameraLocation(const sinew_camera& camera, float* result3) {
    RowOfInverseView(camera, 3, 1, result3);
}
void GetCameraLeft(const sinew_camera& camera, float* result3) {
    RowOfInverseView(camera, 0, -1, result3);
}
void GetCameraRight(const sinew_camera& camera, float* result3) {
    RowOfInverseView(camera, 0, 1, result3);
}
void GetCameraUp(const sinew_camera& camera, float* result3) {
    RowOfInverseView(camera, 1, 1, result3);
}
void GetCameraDown(const sinew_camera& camera, float* result3) {
    RowOfInverseView(camera, 1, -1, result3);
}
void GetCameraForward(const sinew_camera& camera, float* result3) {
    RowOfInverseView(camera, 2, -1, result3);
}
void GetCameraBack(const sinew_camera& camera, float* result3) {
    RowOfInverseView(camera, 2, 1, result3);
}

void WindowSpaceToWorldSpace(const sinew_camera& camera, float width, float height, const float* windowPoint3,
                             float* result3) {
    const float z = camera.OutputZRange == CameraZRange::MinusOneToOne ? (windowPoint3[2] + 1) * 0.5f : windowPoint3[2];
    float v[4] = {(2 * windowPoint3[0] - width) / width, (2 * windowPoint3[1] - height) / height, z, 1};
    TransformRow4(v, v, camera.InverseProjection4x4);
    TransformRow4(v, v, camera.InverseView4x4);
    for (int j = 0; j < 3; ++j) result3[j] = v[j] / v[3];
}

void WorldSpaceToWindowSpace(const sinew_camera& camera, float width, float height, const float* worldPoint3,
                             float* result3) {
    float v[4] = {worldPoint3[0], worldPoint3[1], worldPoint3[2], 1};
    TransformRow4(v, v, camera.View4x4);
    TransformRow4(v, v, camera.Projection4x4);
    result3[0] = (width + width * v[0] / v[3]) * 0.5f;
    result3[1] = (height + height * v[1] / v[3]) * 0.5f;
    const float depth = v[2] / v[3];
    result3[2] = camera.OutputZRange == CameraZRange::MinusOneToOne ? 2 * depth - 1 : depth;
}

void GetPickingRay(const sinew_camera& camera, float width, float height, float x, float y, float* origin3,
                   float* direction3) {
    GetCameraLocation(camera, origin3);
    float v[4] = {(2 * x - width) / width, (2 * y - height) / height, -1, 1};
    TransformRow4(v, v, camera.InverseProjection4x4);
    v[3] = 0;
    TransformRow4(v, v, camera.InverseView4x4);
    VectorCopy3(direction3, v);
    NormalizeOrZero3(direction3);
}

void GetCameraRelativePlanarBases(const sinew_camera& camera, bool screenOrthogonal, const float* planeNormal3,
                                  const float* pointOnPlane3, float* right3, float* forward3) {
    GetCameraRight(camera, right3);
    float across[3];
    VectorCopy3(across, right3);
    if (screenOrthogonal) {
        float location[3], up[3], toPoint[3];
        GetCameraLocation(camera, location);
        GetCameraUp(camera, up);
        VectorSubtract3(toPoint, pointOnPlane3, location);
        VectorCrossProduct3(across, toPoint, up);
    }
    VectorCrossProduct3(forward3, planeNormal3, across);
    NormalizeOrZero3(forward3);
}

float FindAllowedCameraAspectRatio(float width, float height) {
    const float ratio = width / height;
    if (ratio <= 1.4f) return 1.33f;
    if (ratio > 1.6f) return 1.78f;
    return 1.56f;
}

float GetWorldSizeOfPixels(float pixels, int32_t pixelCount, float fov, float distance) {
    return pixels * distance * std::tan(fov * 0.5f) / (static_cast<float>(pixelCount) * 0.5f);
}

}  // namespace sinew
