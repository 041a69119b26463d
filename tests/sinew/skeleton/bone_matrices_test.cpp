#include "sinew/skeleton/bone_matrices.h"

#include <array>
#include <span>
#include <vector>

#include <gmock/gmock.h>

#include "sinew/core/cpu_features.h"
#include "sinew/math/quaternion.h"

namespace sinew {
namespace {

using Matrix = std::array<float, 16>;

constexpr Matrix kParent = {0.8f, 0.1f, -0.6f, 0.2f, -0.3f, 0.9f, 0.1f, -0.1f,
                            0.5f, 0.4f, 0.7f,  0.3f, 2.5f,  -1,   0.5f, 1.5f};

/// The world matrix by the definition, in doubles: the rotation rows of the quaternion as it stands, scaled and sheared
/// where the transform says so, then placed at the position, all times the parent, whose last column is not
/// (0, 0, 0, 1).
std::array<double, 16> Expected(const sinew_transform& t) {
    const double x = t.Orientation[0], y = t.Orientation[1], z = t.Orientation[2], w = t.Orientation[3];
    double local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (t.Flags & (HasOrientation | HasScaleShear)) {
        const double rotation[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z),     2 * (x * z - w * y),
                                    2 * (x * y - w * z),     1 - 2 * (x * x + z * z), 2 * (y * z + w * x),
                                    2 * (x * z + w * y),     2 * (y * z - w * x),     1 - 2 * (x * x + y * y)};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                double sum = 0;
                // Row vectors: the scale/shear acts first, so its transpose comes on the left.
                for (int k = 0; k < 3; ++k) {
                    const double scale = (t.Flags & HasScaleShear) ? t.ScaleShear[3 * k + row] : (k == row);
                    sum += scale * rotation[3 * k + column];
                }
                local[4 * row + column] = sum;
            }
        }
    }
    if (t.Flags & (HasPosition | HasOrientation | HasScaleShear)) {
        for (int i = 0; i < 3; ++i) local[12 + i] = t.Position[i];
    }
    std::array<double, 16> world = {};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 4; ++k) world[4 * row + column] += local[4 * row + k] * kParent[4 * k + column];
        }
    }
    // A position alone leaves the parent's last column, and the affine product of a scaled transform forces it.
    if (t.Flags == HasPosition) world[15] = kParent[15];
    if (t.Flags & HasScaleShear) {
        for (int row = 0; row < 4; ++row) world[4 * row + 3] = row == 3;
    }
    return world;
}

sinew_transform Transform(uint32_t flags, std::array<float, 4> orientation, std::array<float, 9> scaleShear) {
    sinew_transform t{};
    t.Flags = flags;
    const float position[3] = {0.25f, -1.5f, 2};
    std::copy_n(position, 3, t.Position);
    std::copy_n(orientation.data(), 4, t.Orientation);
    std::copy_n(scaleShear.data(), 9, t.ScaleShear);
    return t;
}

/// Each kind of transform through the routine that world poses pick for it: the slot's routine and, where there is
/// one, the other form, which must give its bits.
TEST(BoneMatrices, EachRoutineComposesItsKindOfTransform) {
    constexpr std::array<float, 4> kTurn = {0.3f, -0.5f, 0.1f, 0.8f}, kNonUnit = {0.6f, -1, 0.2f, 1.6f};
    constexpr std::array<float, 9> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1}, kShear = {2, 0.3f, 0, 0, 1, 0, 0.5f, 0, 3};
    const sinew_transform cases[] = {
        Transform(0, kTurn, kShear),  // Nothing but the parent, whatever the other fields hold.
        Transform(HasPosition, kTurn, kShear),
        Transform(HasOrientation, kTurn, kIdentity),  // The position counts even without its flag.
        Transform(HasPosition | HasOrientation, kNonUnit, kIdentity),
        Transform(HasPosition | HasOrientation | HasScaleShear, kTurn, kShear),
    };
    for (const sinew_transform& t : cases) {
        SCOPED_TRACE(t.Flags);
        alignas(16) Matrix world;
        BuildWorldMatrix(t, kParent.data(), world.data());
        const std::array<double, 16> expected = Expected(t);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(world[i], expected[i], 2e-5) << i;
        if (t.Flags == 0) {
            EXPECT_EQ(world, kParent);
        }

        alignas(16) Matrix plain, fast;
        if (t.Flags & HasScaleShear) {
            GenericComposeTransformWithParent(t, kParent.data(), plain.data());
            if (CPUHasSSE()) SSEComposeTransformWithParent(t, kParent.data(), fast.data());
        } else if (t.Flags & HasOrientation) {
            GenericComposePositionOrientationWithParent(t.Position, t.Orientation, kParent.data(), plain.data());
            if (CPUHasSSE()) {
                SSEComposePositionOrientationWithParent(t.Position, t.Orientation, kParent.data(), fast.data());
            }
        } else {
            continue;
        }
        EXPECT_EQ(plain, world);
        if (CPUHasSSE()) {
            EXPECT_EQ(fast, world);
        }
    }
}

/// Rotations made four at a time are QuaternionToMatrix3x3's, and a bone composed from one gets, to the bit, the world
/// matrix that ComposePositionOrientationWithParent gives it from the quaternion and the composite that
/// BuildCompositeMatrix makes from that.
TEST(BoneMatrices, RotationsMadeFourAtATimeComposeAsTheQuaternionsDo) {
    const float quaternions[4][4] = {
        {0.3f, -0.5f, 0.1f, 0.8f}, {0.6f, -1, 0.2f, 1.6f}, {0, 0, 0, 1}, {-0.7f, 0.1f, 0.7f, 0.1f}};
    const float* const orientations[4] = {quaternions[0], quaternions[1], quaternions[2], quaternions[3]};
    const float position[3] = {0.25f, -1.5f, 2};
    // Fractions that no float holds, negative ones among them, and a last column that the composite does not read.
    const Matrix inverseRest = {0.7f,   -0.2f, 0.1f, 0.3f, 0.25f, 0.9f,  -0.35f, -0.6f,
                                -0.15f, 0.4f,  0.8f, 0.2f, -1.3f, 0.45f, 2.1f,   1};

    // Every form this processor runs, and the installed one through its slot.
    std::vector<RotationRoutines> forms = AvailableRotationRoutines();
    forms.push_back({BuildFourRotations, ComposeRotationWithComposite});
    for (const RotationRoutines& maker : forms) {
        FourRotations rotations;
        maker.build(orientations, rotations);
        for (int32_t j = 0; j < 4; ++j) {
            SCOPED_TRACE(j);
            float expected[9];
            QuaternionToMatrix3x3(expected, quaternions[j]);
            for (int k = 0; k < 9; ++k) EXPECT_EQ(rotations.Matrix(j)[k * FourRotations::kStride], expected[k]) << k;

            Matrix world, composite;
            GenericComposePositionOrientationWithParent(position, quaternions[j], kParent.data(), world.data());
            GenericMatrixMultiply4x3(composite.data(), inverseRest.data(), world.data());
            for (const RotationRoutines& composer : forms) {
                Matrix madeWorld, madeComposite;
                composer.compose(position, rotations.Matrix(j), kParent.data(), inverseRest.data(), madeWorld.data(),
                                 madeComposite.data());
                EXPECT_EQ(madeWorld, world);
                EXPECT_EQ(madeComposite, composite);
            }
        }
    }
}

TEST(BoneMatrices, TheFirstCompositeBeforeAnyInstallationInstallsThemAll) {
    composeIdentitySlot.Set(FirstUse<ComposeIdentityRoutine>::Stub<composeIdentitySlot, InstallBoneMatrixRoutines>);
    composePositionSlot.Set(FirstUse<ComposePositionRoutine>::Stub<composePositionSlot, InstallBoneMatrixRoutines>);
    composePositionOrientationSlot.Set(
        FirstUse<ComposePositionOrientationRoutine>::Stub<composePositionOrientationSlot, InstallBoneMatrixRoutines>);
    composeTransformSlot.Set(FirstUse<ComposeTransformRoutine>::Stub<composeTransformSlot, InstallBoneMatrixRoutines>);
    compositeMatrixSlot.Set(FirstUse<CompositeMatrixRoutine>::Stub<compositeMatrixSlot, InstallBoneMatrixRoutines>);
    const auto stubOfTransposed =
        FirstUse<CompositeMatrixRoutine>::Stub<compositeMatrixTransposedSlot, InstallBoneMatrixRoutines>;
    compositeMatrixTransposedSlot.Set(stubOfTransposed);
    const auto stubOfFour = FirstUse<FourRotationsRoutine>::Stub<fourRotationsSlot, InstallBoneMatrixRoutines>;
    fourRotationsSlot.Set(stubOfFour);
    const auto stubOfRotation =
        FirstUse<ComposeRotationCompositeRoutine>::Stub<composeRotationCompositeSlot, InstallBoneMatrixRoutines>;
    composeRotationCompositeSlot.Set(stubOfRotation);

    const float inverseRest[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, -2, 1};
    Matrix composite, expected;
    BuildCompositeMatrix(inverseRest, kParent.data(), composite.data());
    GenericMatrixMultiply4x3(expected.data(), inverseRest, kParent.data());
    EXPECT_EQ(composite, expected);

    const bool sse = CPUHasSSE();
    EXPECT_EQ(composePositionOrientationSlot.Get(),
              sse ? SSEComposePositionOrientationWithParent : GenericComposePositionOrientationWithParent);
    EXPECT_EQ(composeTransformSlot.Get(), sse ? SSEComposeTransformWithParent : GenericComposeTransformWithParent);
    EXPECT_NE(compositeMatrixTransposedSlot.Get(), stubOfTransposed);
    EXPECT_NE(fourRotationsSlot.Get(), stubOfFour);
    EXPECT_NE(composeRotationCompositeSlot.Get(), stubOfRotation);
}

}  // namespace
}  // namespace sinew
