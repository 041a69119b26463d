#include "sinew/playback/binding/mirror_specification.h"

#include <algorithm>
#include <numeric>

#include "sinew/math/matrix3x3.h"
#include "sinew/math/quaternion.h"
#include "sinew/skeleton/skeleton.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Animation;

sinew_transform Reflection(MirrorAxis axis) {
    sinew_transform reflection = kIdentityTransform;
    reflection.Flags = HasScaleShear;
    for (int j = 0; j < 3; ++j) {
        if (axis == MirrorAllAxes || axis == static_cast<MirrorAxis>(j)) reflection.ScaleShear[4 * j] = -1;
    }
    return reflection;
}

/// Finds which of the bone's own axes, once reflected, point against its partner's.
MirrorAxis ChooseFlip(MirrorAxis around, const sinew_transform& world, const sinew_transform& partnerWorld) {
    float axes[9], partnerAxes[9];
    BuildCompositeTransform(world, 3, axes);
    BuildCompositeTransform(partnerWorld, 3, partnerAxes);
    bool opposed[3];
    for (int k = 0; k < 3; ++k) {
        axes[3 * k + static_cast<int>(around)] *= -1;
        opposed[k] = VectorInnerProduct3(axes + 3 * k, partnerAxes + 3 * k) < 0;
    }
    if (!opposed[0]) return opposed[1] ? MirrorYAxis : MirrorZAxis;
    return opposed[1] && opposed[2] ? MirrorAllAxes : MirrorXAxis;
}

sinew_transform Mirrored(sinew_transform transform, MirrorAxis around, MirrorAxis flip) {
    constexpr float kTolerance = 1e-5f;
    PreMultiplyTransform(transform, Reflection(around));
    PostMultiplyTransform(transform, Reflection(flip));

    // The two reflections have left a rotation in the scale/shear.
    float rotation[9], stretch[9], turn[4];
    PolarDecompose(transform.ScaleShear, kTolerance, rotation, stretch);
    QuaternionFromMatrix3x3(turn, rotation);
    QuaternionMultiply(transform.Orientation, transform.Orientation, turn);
    MatrixCopy3x3(transform.ScaleShear, stretch);
    UpdateTransformFlags(transform);
    return transform;
}

bool FindPartners(MirrorSpecification& specification, const sinew_skeleton& skeleton, MirrorNameCallback nameCallback,
                  void* userData) {
    bool foundAll = true;
    for (int32_t bone = 0; bone < skeleton.Bones.Count; ++bone) {
        constexpr int32_t kNameSize = 256;
        char name[kNameSize + 1] = {};
        int32_t partner;
        if (nameCallback(skeleton.Bones[bone].Name, name, kNameSize, userData) &&
            FindBoneByNameLowercase(&skeleton, name, partner)) {
            if (!RequireRange(partner, 0, std::min(skeleton.Bones.Count - 1, UINT16_MAX), kOrigin, "TempIndex"))
                return false;
            specification.Remaps[bone] = static_cast<uint16_t>(partner);
        } else {
            foundAll = false;
        }
    }
    if (!foundAll) LogError(kOrigin, "Failed to construct mirroring remap buffer for Skeleton: %s\n", skeleton.Name);
    return foundAll;
}

}  // namespace

MirrorSpecification* NewMirrorSpecification(int32_t boneCount, MirrorAxis mirrorAround) {
    if (!Require(boneCount > 0, kOrigin, "BoneCount > 0") ||
        !Require(mirrorAround < MirrorAllAxes, kOrigin,
                 "(MirrorAround == MirrorXAxis || MirrorAround == MirrorYAxis || MirrorAround == MirrorZAxis)")) {
        return nullptr;
    }
    AggrAllocator aggr;
    MirrorSpecification* specification;
    const auto owner = AggrAllocPtr(aggr, specification);
    AggrAllocOffsetPtr(aggr, owner, &MirrorSpecification::Remaps, boneCount);
    AggrAllocOffsetPtr(aggr, owner, &MirrorSpecification::FlipAxes, boneCount);
    if (!EndAggrAlloc(aggr)) return nullptr;

    specification->MirrorAround = mirrorAround;
    specification->RemapCount = boneCount;
    std::iota(specification->Remaps, specification->Remaps + boneCount, uint16_t{0});
    std::fill_n(specification->FlipAxes, boneCount, mirrorAround);
    return specification;
}

void FreeMirrorSpecification(MirrorSpecification* specification) {
    FreeMemoryBlock(specification);
}

bool BuildMirroringIndices(MirrorSpecification* specification, const sinew_skeleton* skeleton,
                           MirrorNameCallback nameCallback, void* userData) {
    if (!RequireNotNull(skeleton, kOrigin, "Skeleton") || !RequireNotNull(specification, kOrigin, "Specification") ||
        !RequireNotNull(reinterpret_cast<const void*>(nameCallback), kOrigin, "NameCallback") ||
        !Require(skeleton->Bones.Count == specification->RemapCount, kOrigin,
                 "Skeleton->BoneCount == Specification->RemapCount") ||
        !FindPartners(*specification, *skeleton, nameCallback, userData)) {
        return false;
    }
    const Array<sinew_bone>& bones = skeleton->Bones;
    Vector<sinew_transform> world(bones.size());
    ComposeTransformArrayToWorld(sizeof(sinew_bone), &bones[0].Transform, sizeof(sinew_bone), &bones[0].ParentIndex,
                                 bones.Count, sizeof(sinew_transform), world.data());
    for (int32_t bone = 0; bone < bones.Count; ++bone) {
        specification->FlipAxes[bone] =
            ChooseFlip(specification->MirrorAround, world[bone], world[specification->Remaps[bone]]);
    }
    return true;
}

void MirrorLocalTransforms(const MirrorSpecification* specification, int32_t transformStride,
                           sinew_transform* transforms, int32_t parentStride, const int32_t* sourceParents,
                           int32_t transformCount) {
    if (!RequireNotNull(specification, kOrigin, "Specification") ||
        !RequireNotNull(transforms, kOrigin, "Transforms") ||
        !RequireNotNull(sourceParents, kOrigin, "SourceParents") ||
        !RequireRange(transformCount, 0, specification->RemapCount, kOrigin, "TransformCount")) {
        return;
    }
    const auto [around, remapCount, partners, flips] = *specification;
    for (int32_t bone = 0; bone < transformCount; ++bone) {
        if (!RequireIndex(partners[bone], transformCount, kOrigin, "Remaps[BoneIndex]")) return;
    }
    const auto at = [&](ptrdiff_t bone) -> sinew_transform& {
        return *reinterpret_cast<sinew_transform*>(OffsetBytes(transforms, bone * transformStride));
    };

    ComposeTransformArrayToWorld(transformStride, transforms, parentStride, sourceParents, transformCount,
                                 transformStride, transforms);
    for (int32_t bone = 0; bone < transformCount; ++bone) {
        const int32_t partner = partners[bone];
        if (partner < bone) continue;
        const sinew_transform forPartner = Mirrored(at(bone), around, flips[partner]);
        if (partner != bone) at(bone) = Mirrored(at(partner), around, flips[bone]);
        at(partner) = forPartner;
    }
    // Children first, while their parents are still in world space.
    for (ptrdiff_t bone = transformCount - 1; bone >= 0; --bone) {
        const int32_t parent = LoadUnaligned<int32_t>(OffsetBytes(sourceParents, bone * parentStride));
        if (parent != kNoParentBone) PreMultiplyByInverseTransform(at(bone), at(parent));
    }
}

}  // namespace sinew
