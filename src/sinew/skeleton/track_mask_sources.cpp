// Fills track masks from what models and animations say about their bones.

#include "sinew/mesh/model.h"
#include "sinew/playback/tracks/track_group.h"
#include "sinew/skeleton/track_mask.h"
#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::TrackMask;

/// The objects that a search is inside of, innermost first. Extended data may refer back to them.
struct SearchPath {
    Variant object;
    const SearchPath* outer;

    bool Contains(Variant other) const {
        return (object.Type == other.Type && object.Object == other.Object) || (outer && outer->Contains(other));
    }
};

bool FindWeight(Variant data, const char* name, float& weight, const SearchPath* outer = nullptr) {
    if (!data.Type || !data.Object || (outer && outer->Contains(data))) return false;

    Variant found;
    if (FindMatchingMember(data.Type, data.Object, name, found) && found.Type->Type > MemberType::TransformMember &&
        MemberTypeHasWidth(found.Type->Type)) {
        const TypeDefinition weightType[] = {member::Real32(name), member::End()};
        ConvertSingleObject(data.Type, data.Object, weightType, &weight);
        return true;
    }

    const SearchPath path{data, outer};
    const void* address = data.Object;
    for (const TypeDefinition& member : Members(data.Type)) {
        Variant inner{};
        if (member.Type == MemberType::ReferenceMember) inner = {member.ReferenceType, LoadUnaligned<void*>(address)};
        if (member.Type == MemberType::VariantReferenceMember) inner = LoadUnaligned<Variant>(address);
        if (FindWeight(inner, name, weight, &path)) return true;
        address = OffsetBytes(address, GetMemberTypeSize(member));
    }
    return false;
}

template <class Named>
void BindByName(const sinew_unbound_track_mask& unboundMask, const Array<Named>& named, sinew_track_mask& mask) {
    if (!Require(unboundMask.Weights.data() || unboundMask.Weights.empty(), kOrigin,
                 "UnboundMask.Weights || UnboundMask.WeightCount == 0")) {
        return;
    }
    mask.DefaultWeight = unboundMask.DefaultWeight;
    for (int32_t index = 0; index < named.Count; ++index) {
        const int32_t entry = FindUnboundMaskIndex(unboundMask, named[index].Name);
        mask.BoneWeights[index] = entry < 0 ? unboundMask.DefaultWeight : unboundMask.Weights[entry].Weight;
    }
}

}  // namespace

void SetTrackMaskFromTrackGroup(sinew_track_mask& mask, const sinew_skeleton& skeleton,
                                const sinew_track_group& trackGroup, float identityWeight, float constantWeight,
                                float animatedWeight) {
    for (const sinew_transform_track& track : trackGroup.TransformTracks) {
        int32_t bone;
        if (!FindBoneByName(&skeleton, track.Name, bone)) continue;
        const float stillWeight = TransformTrackIsIdentity(track) ? identityWeight : constantWeight;
        SetTrackMaskBoneWeight(mask, bone, TransformTrackIsAnimated(track) ? animatedWeight : stillWeight);
    }
}

TrackMaskExtraction ExtractTrackMask(sinew_track_mask& mask, int32_t boneCount, const sinew_skeleton& skeleton,
                                     const char* maskName, float defaultWeight, bool useParentForDefault) {
    if (!RequireRange(boneCount, 0, skeleton.Bones.Count, kOrigin, "BoneCount") ||
        !RequireRange(boneCount, 0, mask.BoneWeights.Count, kOrigin, "BoneCount")) {
        return TrackMaskExtraction::NoDataPresent;
    }
    const bool hasName = RequireNotNull(maskName, kOrigin, "MaskName");
    mask.DefaultWeight = defaultWeight;
    int32_t foundCount = 0;
    for (int32_t index = 0; index < boneCount; ++index) {
        const sinew_bone& bone = skeleton.Bones[index];
        float& weight = mask.BoneWeights[index];
        weight = useParentForDefault ? GetTrackMaskBoneWeight(mask, bone.ParentIndex) : defaultWeight;
        if (hasName && FindWeight(bone.ExtendedData, maskName, weight)) ++foundCount;
    }
    if (foundCount == 0) return TrackMaskExtraction::NoDataPresent;
    return foundCount == boneCount ? TrackMaskExtraction::AllDataPresent : TrackMaskExtraction::PartialDataPresent;
}

void BindTrackmaskToModel(const sinew_unbound_track_mask& unboundMask, const sinew_model& model,
                          sinew_track_mask& mask) {
    if (RequireNotNull(model.Skeleton, kOrigin, "Model.Skeleton") &&
        Require(model.Skeleton->Bones.Count == mask.BoneWeights.Count, kOrigin,
                "Model.Skeleton->BoneCount == Mask.BoneWeightCount")) {
        BindByName(unboundMask, model.Skeleton->Bones, mask);
    }
}

void BindTrackmaskToTrackGroup(const sinew_unbound_track_mask& unboundMask, const sinew_track_group& trackGroup,
                               sinew_track_mask& mask) {
    const auto& tracks = trackGroup.TransformTracks;
    if ((tracks.empty() ||
         RequireNotNull(tracks.data(), kOrigin, "TrackGroup.TransformTracks || TrackGroup.TransformTrackCount == 0")) &&
        Require(tracks.Count == mask.BoneWeights.Count, kOrigin,
                "TrackGroup.TransformTrackCount == Mask.BoneWeightCount")) {
        BindByName(unboundMask, tracks, mask);
    }
}

}  // namespace sinew
