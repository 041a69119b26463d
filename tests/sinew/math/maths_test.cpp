#include <array>
#include <bit>
#include <random>
#include <span>
#include <vector>

#include <gmock/gmock.h>

#include "sinew/core/byte_order.h"
#include "sinew/core/cpu_features.h"
#include "sinew/log_capture.h"
#include "sinew/math/half.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/math/matrix4x4.h"
#include "sinew/math/matrix4x4_sse.h"
#include "sinew/math/quaternion.h"
#include "sinew/math/ray.h"
#include "sinew/math/scalar.h"
#include "sinew/math/similarity.h"
#include "sinew/math/transform.h"

namespace sinew {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;
using Point = std::array<double, 3>;

constexpr float kTolerance = 2e-4f;
constexpr Point kPoint = {0.3, -1.1, 0.7};

/// The plain meaning of a transform, in doubles, rotating by axis and angle.
Point Apply(const sinew_transform& t, Point p) {
    const float* q = t.Orientation;
    const double sine = std::hypot(double{q[0]}, double{q[1]}, double{q[2]});
    const double angle = 2 * std::atan2(sine, q[3]);
    Point v = {}, axis, result;
    for (int i = 0; i < 9; ++i) v[i / 3] += t.ScaleShear[i] * p[i % 3];
    for (int i = 0; i < 3; ++i) axis[i] = sine == 0 ? 0 : q[i] / sine;
    const double along = axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2];
    for (int i = 0; i < 3; ++i) {
        const double across = axis[(i + 1) % 3] * v[(i + 2) % 3] - axis[(i + 2) % 3] * v[(i + 1) % 3];
        result[i] =
            v[i] * std::cos(angle) + across * std::sin(angle) + axis[i] * along * (1 - std::cos(angle)) + t.Position[i];
    }
    return result;
}

Point Apply(const float* matrix, Point p) {
    Point result;
    for (int i = 0; i < 3; ++i)
        result[i] = p[0] * matrix[i] + p[1] * matrix[4 + i] + p[2] * matrix[8 + i] + matrix[12 + i];
    return result;
}

auto IsNear(Point expected) {
    return Pointwise(testing::DoubleNear(kTolerance), expected);
}

/// Sheared, and every other one mirrored.
std::vector<sinew_transform> RandomTransforms() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::vector<sinew_transform> transforms(100, kIdentityTransform);
    float mirror = 1;
    for (sinew_transform& t : transforms) {
        for (float& value : t.Position) value = unit(random);
        for (float& value : t.Orientation) value = unit(random);
        for (float& value : t.ScaleShear) value = (value + 0.3f * unit(random)) * mirror;
        Normalize4(t.Orientation);
        UpdateTransformFlags(t);
        mirror = -mirror;
    }
    return transforms;
}

TEST(Transform, ProductsInversesAndMatricesAgreeWithDoubles) {
    sinew_transform b = kIdentityTransform;
    for (const sinew_transform& a : RandomTransforms()) {
        sinew_transform result = b;
        PreMultiplyTransform(result, a);
        EXPECT_THAT(Apply(result, kPoint), IsNear(Apply(a, Apply(b, kPoint))));
        BuildInverseTransform(result, a);
        EXPECT_THAT(Apply(result, Apply(a, kPoint)), IsNear(kPoint));

        float first[16], second[16];
        BuildCompositeTransform4x4(b, first);
        BuildCompositeTransform4x4(a, second);
        MatrixMultiply4x3(first, first, second);
        EXPECT_THAT(Apply(first, kPoint), IsNear(Apply(a, Apply(b, kPoint))));
        ASSERT_TRUE(MatrixInvert4x3(second, second));
        EXPECT_THAT(Apply(second, Apply(a, kPoint)), IsNear(kPoint));
        b = a;
    }
}

TEST(Transform, ChangeOfBasisCommutesWithIt) {
    const sinew_transform basis = {7, {}, {0, 0, 0, 1}, {2, 0, 0, 0, 0, 2, 0, 2, 0}};
    float inverse[9];
    MatrixInvert3x3(inverse, basis.ScaleShear);
    for (const sinew_transform& t : RandomTransforms()) {
        sinew_transform converted = t;
        SimilarityTransform(converted, basis.Position, basis.ScaleShear, inverse);
        EXPECT_THAT(Apply(converted, Apply(basis, kPoint)), IsNear(Apply(basis, Apply(t, kPoint))));
    }
}

TEST(Transform, AChangeOfBasisLeavesAQuaternionOfNoLengthAtZero) {
    const float quarterTurn[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const float inverse[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    float orientation[4] = {};
    InPlaceSimilarityTransformOrientation(quarterTurn, inverse, orientation);
    EXPECT_THAT(orientation, ElementsAre(0, 0, 0, 0));
}

TEST(Transform, BlendOfOppositeQuaternionsStaysARotation) {
    sinew_transform opposite = kIdentityTransform;
    opposite.Orientation[3] = -1;
    opposite.Position[0] = 0.0009f;
    UpdateTransformFlags(opposite);
    EXPECT_EQ(opposite.Flags, HasOrientation);
    LinearBlendTransform(opposite, kIdentityTransform, 0.5f, opposite);
    EXPECT_THAT(opposite.Orientation, ElementsAre(0, 0, 0, 1));
    EXPECT_THAT(opposite.Position, ElementsAre(0, 0, 0));
}

TEST(Transform, BlendTurnsTheShortWayWhicheverSignTheQuaternionsHave) {
    // A quarter turn about z, stored with either sign, blended halfway from no turn: an eighth turn.
    const float s = std::sin(kPi / 8), c = std::cos(kPi / 8);
    for (const float sign : {1.0f, -1.0f}) {
        sinew_transform quarter = kIdentityTransform;
        quarter.Flags = HasOrientation;
        const float half = std::sqrt(0.5f) * sign;
        quarter.Orientation[2] = half;
        quarter.Orientation[3] = half;
        sinew_transform blend;
        LinearBlendTransform(blend, kIdentityTransform, 0.5f, quarter);
        EXPECT_THAT(blend.Orientation, Pointwise(FloatNear(1e-6f), {0.0f, 0.0f, s, c})) << sign;
    }
}

TEST(Matrix, PolarDecompositionRebuildsTheMatrix) {
    for (const sinew_transform& t : RandomTransforms()) {
        float matrix[9], rotation[9];
        QuaternionToMatrix3x3(matrix, t.Orientation);
        MatrixMultiply3x3(matrix, matrix, t.ScaleShear);
        sinew_transform split = t;
        ASSERT_TRUE(PolarDecompose(matrix, 1e-5f, rotation, split.ScaleShear));
        QuaternionFromMatrix3x3(split.Orientation, rotation);
        EXPECT_THAT(Apply(split, kPoint), IsNear(Apply(t, kPoint)));
        EXPECT_NEAR(split.ScaleShear[1], split.ScaleShear[3], kTolerance);
    }
    const float flat[9] = {2, 0, 0, 0, 3, 0, 0, 0, 0};
    float rotation[9], scale[9];
    EXPECT_FALSE(PolarDecompose(flat, 1e-5f, rotation, scale));
    EXPECT_THAT(scale, testing::ElementsAreArray(flat));
}

struct Product {
    RoutineSlot<MatrixProduct>& slot;
    MatrixProduct generic;
    MatrixProduct sse;
    size_t resultFloats;
};

#ifdef __SSE2__
const Product kProducts[] = {
    {matrixMultiply4x3Slot, GenericMatrixMultiply4x3, SSEMatrixMultiply4x3, 16},
    {matrixMultiply4x3TransposeSlot, GenericMatrixMultiply4x3Transpose, SSEMatrixMultiply4x3Transpose, 12},
    {matrixMultiply4x4Slot, GenericMatrixMultiply4x4, SSEMatrixMultiply4x4, 16},
};
#else
const Product kProducts[] = {
    {matrixMultiply4x3Slot, GenericMatrixMultiply4x3, nullptr, 16},
    {matrixMultiply4x3TransposeSlot, GenericMatrixMultiply4x3Transpose, nullptr, 12},
    {matrixMultiply4x4Slot, GenericMatrixMultiply4x4, nullptr, 16},
};
#endif

std::vector<float> Floats(const float* values, size_t count) {
    return {values, values + count};
}

/// Every routine of a product, at every alignment of its operands and in place, gives the generic routine's bits.
TEST(Matrix, VectorProductsEqualTheGenericOnes) {
    alignas(16) float values[40];
    for (int i = 0; i < 40; ++i) values[i] = std::sin(i * 1.7f);
    for (const Product& product : kProducts) {
        for (const MatrixProduct routine : {product.slot.Get(), product.sse}) {
            if (!routine) continue;
            for (int offset = 0; offset < 4; ++offset) {
                SCOPED_TRACE(offset);
                alignas(16) float actual[20] = {}, expected[20] = {};
                const float* a = values + offset;
                const float* b = values + 20 + (offset + 1) % 4;
                routine(actual + offset, a, b);
                product.generic(expected + offset, a, b);
                EXPECT_EQ(Floats(actual + offset, product.resultFloats),
                          Floats(expected + offset, product.resultFloats));
            }
            if (product.resultFloats < 16) continue;
            float inPlace[16];
            std::copy_n(values, 16, inPlace);
            float expected[16];
            product.generic(expected, values, values + 20);
            routine(inPlace, inPlace, values + 20);
            EXPECT_EQ(Floats(inPlace, 16), Floats(expected, 16));
        }
    }
}

/// The generic routine with one bit of one element wrong.
template <MatrixProduct kGeneric>
void OneBitOut(float* result, const float* a, const float* b) {
    kGeneric(result, a, b);
    result[6] = std::bit_cast<float>(std::bit_cast<uint32_t>(result[6]) ^ 1);
}

TEST(Matrix, TheSelfCheckPutsTheGenericRoutineInPlaceOfAWrongOne) {
    InstallMatrixOperations();
    const MatrixProduct wrong[] = {OneBitOut<GenericMatrixMultiply4x3>, OneBitOut<GenericMatrixMultiply4x3Transpose>,
                                   OneBitOut<GenericMatrixMultiply4x4>};
    const char* names[] = {"MatrixMultiply4x3 ", "MatrixMultiply4x3Transpose ", "MatrixMultiply4x4 "};
    LogCapture log;
    EXPECT_TRUE(CheckMatrixOperations());
    for (int i = 0; i < 3; ++i) {
        const MatrixProduct installed = kProducts[i].slot.Get();
        kProducts[i].slot.Set(wrong[i]);
        EXPECT_FALSE(CheckMatrixOperations());
        log.Expect(names[i]);
        EXPECT_EQ(kProducts[i].slot.Get(), kProducts[i].generic);
        EXPECT_TRUE(CheckMatrixOperations());
        kProducts[i].slot.Set(installed);
    }
    EXPECT_TRUE(log.messages.empty());
}

TEST(Matrix, AProductBeforeAnyInstallationInstallsAllThree) {
    constexpr MatrixProduct kStubs[] = {
        FirstUse<MatrixProduct>::Stub<matrixMultiply4x3Slot, InstallMatrixOperations>,
        FirstUse<MatrixProduct>::Stub<matrixMultiply4x3TransposeSlot, InstallMatrixOperations>,
        FirstUse<MatrixProduct>::Stub<matrixMultiply4x4Slot, InstallMatrixOperations>,
    };
    for (int i = 0; i < 3; ++i) kProducts[i].slot.Set(kStubs[i]);
    const float a[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 1, 1, 1, 1};
    float product[16];
    MatrixMultiply4x3(product, a, a);
    EXPECT_THAT(product, ElementsAre(30, 36, 42, 0, 66, 81, 96, 0, 102, 126, 150, 0, 13, 16, 19, 1));
    for (const Product& each : kProducts) {
        EXPECT_EQ(each.slot.Get(), CPUHasSSE() && each.sse ? each.sse : each.generic);
    }
}

TEST(Quaternion, SlerpTurnsEvenlyTheShortWay) {
    const float start[4] = {0, 0, 0, -1};
    const float end[4] = {0, std::sin(1.f), 0, std::cos(1.f)};
    float quarter[4], velocity[3];
    QuaternionSlerp(quarter, 0.75f, start, 0.25f, end);
    QuaternionDifferenceToAngularVelocity(velocity, quarter, end);
    EXPECT_THAT(velocity, Pointwise(FloatNear(kTolerance), {0.f, 1.5f, 0.f}));

    float run[] = {0, 0, 0, 1, 0, 0, 0, -1, 0, 0, 0, 1};
    EnsureQuaternionContinuity(3, run);
    EXPECT_THAT(run, ElementsAre(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1));
}

TEST(Half, EveryValueRoundTripsAndHalvesRoundUp) {
    for (uint32_t half = 0; half <= 0xFFFF; ++half) ASSERT_EQ(FloatToHalf(HalfToFloat(half)), half);
    const std::pair<float, uint16_t> cases[] = {{1, 0x3C00},   {65504, 0x7BFF}, {65520, 0x7C00},        {-1e9f, 0xFC00},
                                                {0x1p-24f, 1}, {0x1p-26f, 0},   {1 + 0x1p-11f, 0x3C01}, {0x1p-25f, 1}};
    for (const auto& [value, half] : cases) EXPECT_EQ(FloatToHalf(value), half) << value;
}

TEST(Scalar, RoundsAndSaturates) {
    EXPECT_EQ(RoundToInt32(2.5f), 2);
    EXPECT_EQ(RoundToInt32(-1e20f), INT32_MIN);
    EXPECT_EQ(TruncateToInt32(NAN), 0);
    for (const auto& [value, power] : {std::pair(0, 1), {3, 4}, {5, 4}, {6, 8}})
        EXPECT_EQ(NearestPowerOfTwo(value), power);
    for (const auto& [cosine, angle] : {std::pair(1.0f, 0.0f), {0.5f, kPi / 3}, {0.0f, kPi / 2}, {-1.0f, kPi}})
        EXPECT_FLOAT_EQ(ArcCosine(cosine), angle) << cosine;
}

TEST(ByteOrder, Reverse64ReversesTheEightBytes) {
    EXPECT_EQ(Reverse64(0x0123456789ABCDEF), 0xEFCDAB8967452301);
}

TEST(Ray, MeetsSpheresBoxesAndTriangles) {
    const float origin[3] = {0.25f, 0.5f, -3}, beside[3] = {1.5f, 0, -3}, forward[3] = {0, 0, 1}, back[3] = {0, 0, -1};
    float enter, leave;
    EXPECT_EQ(RayIntersectsSphereAt(origin, 2, origin, forward, enter, leave), RayHit::Ahead);
    EXPECT_EQ(enter, -2);
    EXPECT_FALSE(RayIntersectsSphere(kZeroVector3, 1, beside, forward));

    const float box[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 1, 1}, low[3] = {-1, -1, -1}, high[3] = {1, 1, 1};
    sinew_box_intersection hit;
    ASSERT_TRUE(RayIntersectsBoxAt(box, low, high, origin, forward, hit));
    EXPECT_EQ(hit.EnterDistance, 2);
    EXPECT_EQ(hit.LeaveDistance, 6);
    EXPECT_THAT(hit.EnterNormal, ElementsAre(0, 0, -2));
    EXPECT_FALSE(RayIntersectsBox(box, low, high, origin, back));
    EXPECT_FALSE(RayIntersectsBox(box, low, high, beside, forward));

    const float x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    sinew_triangle_intersection face;
    ASSERT_EQ(RayIntersectsTriangle(kZeroVector3, x, y, origin, back, face), RayHit::Behind);
    EXPECT_THAT((std::array{face.Distance, face.U, face.V}), ElementsAre(-3, 0.25f, 0.5f));
    EXPECT_EQ(RayIntersectsTriangle(kZeroVector3, x, y, back, forward, face), RayHit::Miss);
}

TEST(Vector, OneWithoutADirectionBecomesZeroAndStillGivesItsLength) {
    for (const float z : {1e-6f, NAN}) {
        float vector[3] = {0, 0, z};
        EXPECT_THAT(NormalizeOrZero3(vector), testing::NanSensitiveFloatEq(z));
        EXPECT_THAT(vector, ElementsAre(0, 0, 0));
    }
    float vector[3] = {0, 3, 4};
    EXPECT_EQ(NormalizeOrZero3(vector), 5);
    EXPECT_THAT(vector, ElementsAre(0, 0.6f, 0.8f));
}

}  // namespace
}  // namespace sinew
