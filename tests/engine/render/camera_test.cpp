#include "engine/render/cameras/camera.h"

#include "engine/render/cameras/free_fly_controller.h"
#include "engine/render/cameras/screen_projection.h"
#include "engine/render/render_engine.h"
#include "support/engine_test.h"

namespace orvandel {
namespace {

class Cameras : public EngineTest {
protected:
    // At (1, 2, 3), looking along +X with a right angle of view, so that -Z is to its right.
    Cameras() {
        StartEngine({.width = 200, .height = 100, .graphics = false});
        camera.transform = Transform({1, 2, 3}, Quaternion(kAxisY, kHalfPi));
        camera.fov = kHalfPi;
        camera.autoAspect = true;
        camera.nearPlane = 1;
        camera.farPlane = 100;
        camera.Update(0);
    }

    PerspectiveCamera camera;
};

TEST_F(Cameras, PointsAndRaysMeetAtTheSamePixel) {
    const Vector3 point(11, 7, -7);
    const ScopedCamera scope(camera);
    {
        const OrthogonalCamera overlay;
        const ScopedCamera inner(overlay);
        EXPECT_LT((ProjectToScreenCurrent({30, 40, 0}) - Vector2(30, 40)).Length(), 1e-3f);
    }
    EXPECT_LT((ProjectToScreenCurrent(point) - Vector2(150, 25)).Length(), 1e-3f);
    EXPECT_LT((ScreenToRayCamera({150, 25}, camera, {0, 0, 200, 100}).PointAt(15) - point).Length(), 1e-3f);
    EXPECT_EQ(ScreenToRayCamera({}, camera, {}).direction, kAxisZ);
}

TEST_F(Cameras, FrustumClassifiesBoxesAgainstEveryPlane) {
    using enum Containment;
    const std::pair<Vector3, Containment> kCases[] = {
        {{10, 0, 0}, Inside},    {{1, 0, 0}, Intersecting}, {{100, 0, 0}, Intersecting}, {{10, 0, 20}, Intersecting},
        {{0.7f, 0, 0}, Outside}, {{101, 0, 0}, Outside},    {{10, 11, 0}, Outside},      {{10, -11, 0}, Outside},
        {{10, 0, 21}, Outside},  {{10, 0, -21}, Outside},
    };
    const Vector3 half(0.2f, 0.2f, 0.2f);
    for (const auto& [offset, expected] : kCases) {
        const Vector3 centre = camera.transform.GetTranslation() + offset;
        EXPECT_EQ(camera.GetFrustum().ClassifyBox({centre - half, centre + half}), expected)
            << offset.x << " " << offset.y << " " << offset.z;
    }
}

TEST_F(Cameras, ViewAndFrustumFollowEachMoveAndEachNewProjection) {
    const Vector3 ahead(61, 2, 3), half(0.2f, 0.2f, 0.2f);
    const auto classify = [&] { return camera.GetFrustum().ClassifyBox({ahead - half, ahead + half}); };
    EXPECT_EQ(classify(), Containment::Inside);
    camera.farPlane = 50;
    camera.Update(0);
    EXPECT_EQ(classify(), Containment::Outside);
    camera.transform.SetTranslation({21, 2, 3});
    EXPECT_EQ(classify(), Containment::Inside);
    EXPECT_LT((camera.GetView().TransformPoint(ahead) - Vector3(0, 0, 40)).Length(), 1e-4f);
}

TEST_F(Cameras, FreeFlyGoesWhereTheMouseHasTurnedIt) {
    FreeFlyController controller;
    controller.SetSpeed(2);
    Application().onUpdate = [&](float dt) { controller.Update(dt); };

    platform::Input().AddMouseMotion(kHalfPi / 0.002f, 0);
    platform::Input().SetKey(Key::W, true);
    Driver().RunFor(1);
    EXPECT_LT((controller.GetPosition() - Vector3(2, 0, 0)).Length(), 1e-3f);
}

}  // namespace
}  // namespace orvandel
