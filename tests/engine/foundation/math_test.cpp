#include <gtest/gtest.h>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/ray.h"
#include "engine/foundation/math/rect.h"
#include "engine/foundation/math/transform.h"
#include "engine/foundation/random.h"

namespace orvandel {
namespace {

float Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Length();
}

Vector3 RandomVector(float size) {
    Vector3 v;
    for (int axis = 0; axis < 3; ++axis) v[axis] = RandomGenerator::NextFloatSigned() * size;
    return v;
}

TEST(Rotation, AQuarterTurnAboutYTakesZToX) {
    Matrix3x3 matrix;
    matrix.SetEulerYZX(kHalfPi, 0, 0);
    EXPECT_LT(Distance(matrix * kAxisZ, kAxisX), 1e-6f);
    EXPECT_LT(Distance(Quaternion(kAxisY, kHalfPi).Rotate(kAxisZ), kAxisX), 1e-6f);
}

TEST(Rotation, MatricesAndQuaternionsAgree) {
    for (int i = 0; i < 500; ++i) {
        const Vector3 angles = RandomVector(kPi), point = RandomVector(1);
        Matrix3x3 matrix;
        matrix.SetEulerYZX(angles.y, angles.z, angles.x);
        const Quaternion composed =
            Quaternion(kAxisY, angles.y) * Quaternion(kAxisZ, angles.z) * Quaternion(kAxisX, angles.x);

        EXPECT_LT(Distance(composed.Rotate(point), matrix * point), 1e-5f);
        EXPECT_LT(Distance(Quaternion(matrix).Rotate(point), matrix * point), 1e-5f);
        EXPECT_LT(Distance(composed.Inverted().Rotate(matrix * point), point), 1e-5f);
    }
}

TEST(Rotation, InterpolatesTheShortWay) {
    const Quaternion third = Slerp({}, Quaternion(kAxisY, kHalfPi) * -1, 1 / 3.0f);
    EXPECT_LT(Distance(third.Rotate(kAxisZ), {0.5f, 0, std::sqrt(0.75f)}), 1e-6f);
    EXPECT_NEAR(LerpAngle(0.1f, kTwoPi - 0.3f, 0.5f), -0.1f, 1e-6f);
}

TEST(Transform, ScalesThenTurnsThenMovesAndInverts) {
    Transform transform({1, 2, 3}, Quaternion(kAxisY, kHalfPi), {2, 3, 4});
    EXPECT_LT(Distance(transform.ApplyToPoint({1, 1, 1}), {5, 5, 1}), 1e-5f);
    EXPECT_LT(Distance(transform.GetMatrix().Inverted().TransformPoint({5, 5, 1}), {1, 1, 1}), 1e-5f);
    EXPECT_LT(Distance(transform.GetMatrix().GetLinear().Inverted() * Vector3(4, 3, -2), {1, 1, 1}), 1e-5f);

    transform.SetScale({1, 0, 1});
    EXPECT_EQ(transform.GetMatrix().Inverted().Row(3), Vector4());
    EXPECT_TRUE(BoundingBox().Transform(transform.GetMatrix()).IsEmpty());
}

TEST(Ray, FindsTheClosestApproachThatASearchFinds) {
    for (int i = 0; i < 300; ++i) {
        const Ray ray{RandomVector(2), RandomVector(1).Normalized()};
        const Vector3 start = RandomVector(2);
        const Vector3 end = i % 10 ? RandomVector(2) : start + ray.direction;

        float nearest = FLT_MAX;
        for (int step = 0; step <= 2000; ++step) {
            const Vector3 point = Lerp(start, end, step / 2000.0f);
            const Vector3 onRay = ray.PointAt(MaxFloat(0, (point - ray.origin).Dot(ray.direction)));
            nearest = MinFloat(nearest, (point - onRay).LengthSquared());
        }
        EXPECT_NEAR(SquaredDistanceRaySegment(ray, {start, end}).squaredDistance, nearest, 1e-3f);
    }
}

TEST(Ray, EntersATurnedBoxAtItsEdge) {
    const Quaternion turn(kAxisY, kPi / 4);
    const OrientedBox box{{0, 0, 5}, {turn.Rotate(kAxisX), kAxisY, turn.Rotate(kAxisZ)}, {1, 1, 1}};
    EXPECT_LT(Distance(IntersectRayOrientedBox({}, box).value(), {0, 0, 5 - std::sqrt(2.0f)}), 1e-5f);
    EXPECT_FALSE(IntersectRayOrientedBox({{0, 1.1f, 0}, kAxisZ}, box));
    EXPECT_FALSE(IntersectRayOrientedBox({{}, -kAxisZ}, box));
}

TEST(Rect, TouchingCountsOnlyAtTheRightAndBottom) {
    const FloatRect a(0, 0, 10, 10);
    EXPECT_EQ(IntersectRects(a, {4, -2, 20, 5}), FloatRect(4, 0, 6, 3));
    EXPECT_EQ(IntersectRects(a, {10, 2, 5, 5}), FloatRect(10, 2, 0, 5));
    EXPECT_EQ(IntersectRects(a, {-5, 2, 5, 5}), FloatRect());
}

TEST(Color, PacksInTheOrderAskedAndSurvivesTheTripThroughFloats) {
    EXPECT_EQ(Color32(1, 2, 3, 4).ToRgba(), 0x01020304u);
    EXPECT_EQ(Color32(1, 2, 3, 4).ToArgb(), 0x04010203u);
    EXPECT_EQ(Color32(ColorF(2.0f, -1.0f, 0.5f, NAN)), Color32(255, 0, 127, 0));
    for (int value = 0; value < 256; ++value) EXPECT_EQ(Color32(ColorF(value, 0, 0)).R(), value);
}

TEST(Random, RepeatsForASeedAndFillsItsRangeEvenly) {
    RandomGenerator::Seed(7);
    const int first = RandomGenerator::Next();
    int counts[8] = {};
    for (int i = 0; i < 80000; ++i) ++counts[RandomGenerator::NextIntRange(3, 11) - 3];
    for (const int count : counts) EXPECT_NEAR(count, 10000, 400);

    RandomGenerator::Seed(7);
    EXPECT_EQ(RandomGenerator::Next(), first);
    EXPECT_EQ(RandomGenerator::NextIntRange(5, 5), 5);
}

}  // namespace
}  // namespace orvandel
