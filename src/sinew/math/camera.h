#pragma once

/// A small orbit camera for tools and viewers. It is placed by a position, a base orientation, an elevation, azimuth
/// and roll on top of it, and an offset along its own axes (the orbit's radius is Offset[2]); from these it derives a
/// view matrix, a perspective projection and both inverses. Matrices multiply row vectors, as everywhere in the
/// library. The operations that move the camera leave the matrices as they were: BuildCameraMatrices brings them up
/// to date. Window points run from (0, 0) to the window's size.

#include <cstdint>

namespace sinew {

/// How the projection maps depth: 1 from -1 at the near plane to 1 at the far, 0 from 0 to 1, 2 from -1 to 0.
enum class CameraZRange : int32_t { ZeroToOne = 0, MinusOneToOne = 1, MinusOneToZero = 2 };

struct sinew_camera {
    float PhysicalAspectRatio;
    float ScreenAspectRatio;
    float WindowAspectRatio;
    float FOVY;  // Radians.
    float NearClipPlane;
    float FarClipPlane;  // 0 for infinitely far.
    float ZRangeEpsilon;
    CameraZRange OutputZRange;
    bool UseQuaternionOrientation;  // Else OrientationMatrix is the base orientation.
    float Orientation[4];
    float OrientationMatrix[9];
    float Position[3];
    float ElevAzimRoll[3];  // Radians.
    float Offset[3];
    float View4x4[16];
    float InverseView4x4[16];
    float Projection4x4[16];
    float InverseProjection4x4[16];
};

void InitializeDefaultCamera(sinew_camera& camera);
void SetCameraAspectRatios(sinew_camera& camera, float physical, float screenWidth, float screenHeight,
                           float windowWidth, float windowHeight);
void BuildCameraMatrices(sinew_camera& camera);

/// Along the camera's own right, up and back.
void MoveCameraRelative(sinew_camera& camera, float x, float y, float z);
/// The first argument is fine, the second coarse. The offset never comes nearer than the near plane.
void ZoomCamera(sinew_camera& camera, float fine, float coarse);
/// In half degrees.
void OrbitCamera(sinew_camera& camera, float dx, float dy);
/// Pulls the camera back until the point is in view.
void EnsureCameraSeesPoint(sinew_camera& camera, const float* point3);

void GetCameraLocation(const sinew_camera& camera, float* result3);
void GetCameraLeft(const sinew_camera& camera, float* result3);
void GetCameraRight(const sinew_camera& camera, float* result3);
void GetCameraUp(const sinew_camera& camera, float* result3);
void GetCameraDown(const sinew_camera& camera, float* result3);
void GetCameraForward(const sinew_camera& camera, float* result3);
void GetCameraBack(const sinew_camera& camera, float* result3);

/// The window point's z is its depth as WorldSpaceToWindowSpace gives it.
void WindowSpaceToWorldSpace(const sinew_camera& camera, float width, float height, const float* windowPoint3,
                             float* result3);
void WorldSpaceToWindowSpace(const sinew_camera& camera, float width, float height, const float* worldPoint3,
                             float* result3);
/// From the camera through a window point; the direction is a unit vector.
void GetPickingRay(const sinew_camera& camera, float width, float height, float x, float y, float* origin3,
                   float* direction3);

/// Right and forward directions for moving across a plane as the camera sees it. With screenOrthogonal, forward is
/// worked out from the direction to the point instead of from the camera's right axis.
void GetCameraRelativePlanarBases(const sinew_camera& camera, bool screenOrthogonal, const float* planeNormal3,
                                  const float* pointOnPlane3, float* right3, float* forward3);

/// The nearest of 4:3, 16:10-ish 1.56 and 16:9.
float FindAllowedCameraAspectRatio(float width, float height);
/// The world size of `pixels` of the `pixelCount` that span the field of view at that distance.
float GetWorldSizeOfPixels(float pixels, int32_t pixelCount, float fov, float distance);

}  // namespace sinew
