#include "sinew/math/camera.h"

#include <cmath>

#include <gmock/gmock.h>

#include "sinew/sinew.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

std::vector<float> Three(const float* values) {
    return {values, values + 3};
}

std::vector<float> Product(const float* a, const float* b) {
    std::vector<float> result(16);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k) result[4 * i + j] += a[4 * i + k] * b[4 * k + j];
        }
    }
    return result;
}

/// The depth that a point at that distance in front of the camera is given, after the divide.
float DepthAt(const sinew_camera& camera, float distance) {
    const float* p = camera.Projection4x4;
    return (-distance * p[10] + p[14]) / (-distance * p[11] + p[15]);
}

/// A camera turned every way, away from the origin and orbiting at a distance.
sinew_camera TurnedCamera(CameraZRange range, float far) {
    sinew_camera camera;
    InitializeDefaultCamera(camera);
    const float turn[4] = {0.2f, -0.3f, 0.1f, 0.927f};
    VectorCopy4(camera.Orientation, turn);
    NormalizeOrZero4(camera.Orientation);
    camera.ElevAzimRoll[0] = 0.3f;
    camera.ElevAzimRoll[1] = -1.1f;
    camera.ElevAzimRoll[2] = 0.2f;
    const float position[3] = {5, 2, -7}, offset[3] = {0.5f, -0.25f, 12};
    VectorCopy3(camera.Position, position);
    VectorCopy3(camera.Offset, offset);
    SetCameraAspectRatios(camera, 1.78f, 1920, 1080, 800, 600);
    camera.OutputZRange = range;
    camera.FarClipPlane = far;
    BuildCameraMatrices(camera);
    return camera;
}

TEST(Camera, TheDefaultCameraStandsAtTheOriginLookingDownMinusZ) {
    sinew_camera camera;
    InitializeDefaultCamera(camera);
    float location[3], forward[3], left[3], down[3];
    GetCameraLocation(camera, location);
    GetCameraForward(camera, forward);
    GetCameraLeft(camera, left);
    GetCameraDown(camera, down);
    EXPECT_THAT(Three(location), ElementsAre(0, 0, 0));
    EXPECT_THAT(Three(forward), ElementsAre(0, 0, -1));
    EXPECT_THAT(Three(left), ElementsAre(-1, 0, 0));
    EXPECT_THAT(Three(down), ElementsAre(0, -1, 0));
    EXPECT_FLOAT_EQ(camera.Projection4x4[5], 1 / std::tan(1.0471976f / 2));
}

struct Range {
    CameraZRange range;
    float far;
    float nearDepth, farDepth;  // After the divide, at the near plane and the far (or very far).
};

constexpr Range kRanges[] = {
    {CameraZRange::MinusOneToOne, 1000, -1, 1},  {CameraZRange::ZeroToOne, 1000, 0, 1},
    {CameraZRange::MinusOneToZero, 1000, -1, 0}, {CameraZRange::MinusOneToOne, 0, -1, 1},
    {CameraZRange::ZeroToOne, 0, 0, 1},          {CameraZRange::MinusOneToZero, 0, -1, 0},
};

TEST(Camera, EachDepthRangeMapsTheClipPlanesToItsEnds) {
    for (const Range& r : kRanges) {
        const sinew_camera camera = TurnedCamera(r.range, r.far);
        const float far = r.far == 0 ? 1e7f : r.far;
        EXPECT_NEAR(DepthAt(camera, camera.NearClipPlane), r.nearDepth, 1e-5f) << int(r.range) << " " << r.far;
        EXPECT_NEAR(DepthAt(camera, far), r.farDepth, 1e-4f) << int(r.range) << " " << r.far;
        EXPECT_THAT(Product(camera.Projection4x4, camera.InverseProjection4x4),
                    Pointwise(FloatNear(1e-5f), kIdentity4x4));
        EXPECT_THAT(Product(camera.View4x4, camera.InverseView4x4), Pointwise(FloatNear(1e-5f), kIdentity4x4));
    }
}

TEST(Camera, WindowToWorldToWindowReturnsItsInput) {
    const float points[][3] = {{1, 2, -20}, {-3, 0.5f, 4}, {12, -6, -9}};
    for (const Range& r : kRanges) {
        const sinew_camera camera = TurnedCamera(r.range, r.far);
        for (const auto& point : points) {
            float window[3], world[3], again[3];
            WorldSpaceToWindowSpace(camera, 800, 600, point, window);
            WindowSpaceToWorldSpace(camera, 800, 600, window, world);
            EXPECT_THAT(Three(world), Pointwise(FloatNear(2e-3f), Three(point))) << int(r.range);
            WorldSpaceToWindowSpace(camera, 800, 600, world, again);
            EXPECT_THAT(Three(again), Pointwise(FloatNear(1e-3f), Three(window))) << int(r.range);
        }
    }
}

TEST(Camera, APickingRayThroughAPointsWindowPositionPassesThroughThePoint) {
    const sinew_camera camera = TurnedCamera(CameraZRange::MinusOneToOne, 1000);
    const float point[3] = {1, 2, -20};
    float window[3], origin[3], direction[3], toPoint[3], across[3];
    WorldSpaceToWindowSpace(camera, 800, 600, point, window);
    GetPickingRay(camera, 800, 600, window[0], window[1], origin, direction);
    VectorSubtract3(toPoint, point, origin);
    VectorCrossProduct3(across, direction, toPoint);
    EXPECT_NEAR(VectorLength3(direction), 1, 1e-5f);
    EXPECT_NEAR(VectorLength3(across), 0, 1e-3f);
    EXPECT_GT(VectorInnerProduct3(direction, toPoint), 0);
}

TEST(Camera, PullingBackBringsAPointIntoView) {
    sinew_camera camera = TurnedCamera(CameraZRange::MinusOneToOne, 1000);
    float location[3], right[3];
    GetCameraLocation(camera, location);
    GetCameraRight(camera, right);
    float point[3];
    ScaleVectorPlusScaleVector3(point, 1, location, 50, right);  // Straight out to the side.
    EnsureCameraSeesPoint(camera, point);
    BuildCameraMatrices(camera);
    float window[3];
    WorldSpaceToWindowSpace(camera, 800, 600, point, window);
    EXPECT_GE(window[0], -0.01f);
    EXPECT_LE(window[0], 800.01f);
    EXPECT_GE(window[1], -0.01f);
    EXPECT_LE(window[1], 600.01f);
}

TEST(Camera, ZoomingAndOrbitingMoveByTheirSteps) {
    sinew_camera camera;
    InitializeDefaultCamera(camera);
    camera.Offset[2] = 10;
    ZoomCamera(camera, 100, 0);
    EXPECT_FLOAT_EQ(camera.Offset[2], 5);
    ZoomCamera(camera, 0, 5);
    EXPECT_FLOAT_EQ(camera.Offset[2], camera.NearClipPlane);
    OrbitCamera(camera, 2, -4);
    EXPECT_FLOAT_EQ(camera.ElevAzimRoll[1], -3.14f / 180);
    EXPECT_FLOAT_EQ(camera.ElevAzimRoll[0], -2 * 3.14f / 180);
    const float up[3] = {0, 1, 0}, anywhere[3] = {0, 0, -5};
    float right[3], forward[3];
    GetCameraRelativePlanarBases(camera, false, up, anywhere, right, forward);
    EXPECT_THAT(Three(forward), Pointwise(FloatNear(1e-3f), {0.f, 0.f, -1.f}));
}

TEST(Camera, AspectRatiosAreRoundedToTheAllowedOnes) {
    EXPECT_FLOAT_EQ(FindAllowedCameraAspectRatio(1920, 1080), 1.78f);
    EXPECT_FLOAT_EQ(FindAllowedCameraAspectRatio(1280, 1024), 1.33f);
    EXPECT_FLOAT_EQ(FindAllowedCameraAspectRatio(1440, 960), 1.56f);
    EXPECT_FLOAT_EQ(GetWorldSizeOfPixels(10, 1000, 2 * std::atan(0.5f), 40), 0.4f);
}

}  // namespace
}  // namespace sinew
