#pragma once

/// A weight for each bone (or track) that scales how strongly an animation or a blend affects it. An unbound mask
/// names its bones instead of numbering them. Each is one block that the caller frees. A store outside the mask is
/// logged and skipped.

#include "sinew/skeleton/skeleton.h"

namespace sinew {

struct sinew_model;
struct sinew_track_group;

struct sinew_track_mask {
    float DefaultWeight;  // Of every index outside the array.
    Array<float> BoneWeights;
};

inline constexpr TypeDefinition TrackMaskType[] = {
    member::Real32("DefaultWeight"),
    member::Array("BoneWeights", Real32Type),
    member::End(),
};
static_assert(Describes<sinew_track_mask>(TrackMaskType));

struct sinew_unbound_weight {
    StringPtr Name;
    float Weight;
};

inline constexpr TypeDefinition UnboundWeightType[] = {member::String("Name"), member::Real32("Weight"), member::End()};
static_assert(Describes<sinew_unbound_weight>(UnboundWeightType));

struct sinew_unbound_track_mask {
    float DefaultWeight;
    Array<sinew_unbound_weight> Weights;
};

inline constexpr TypeDefinition UnboundTrackMaskType[] = {
    member::Real32("DefaultWeight"),
    member::Array("Weights", UnboundWeightType),
    member::End(),
};
static_assert(Describes<sinew_unbound_track_mask>(UnboundTrackMaskType));

/// A new mask has at least one bone, and every weight is the default.
size_t GetResultingTrackMaskSize(int32_t boneCount);
sinew_track_mask* NewTrackMaskInPlace(float defaultWeight, int32_t boneCount, void* memory);
sinew_track_mask* NewTrackMask(float defaultWeight, int32_t boneCount);
sinew_track_mask* CopyTrackMask(const sinew_track_mask& mask);
void FreeTrackMask(sinew_track_mask* mask);

inline float GetTrackMaskBoneWeight(const sinew_track_mask& mask, int32_t boneIndex) {
    return boneIndex >= 0 && boneIndex < mask.BoneWeights.Count ? mask.BoneWeights[boneIndex] : mask.DefaultWeight;
}

void SetTrackMaskBoneWeight(sinew_track_mask& mask, int32_t boneIndex, float weight);

/// Leaves the default weight as it is.
void InvertTrackMask(sinew_track_mask& mask);

/// The bone and its ancestors.
void SetTrackMaskChainWeight(sinew_track_mask& mask, const sinew_skeleton& skeleton, int32_t boneIndex, float weight);

/// The bone and its descendants.
void SetTrackMaskSubtreeWeight(sinew_track_mask& mask, const sinew_skeleton& skeleton, int32_t boneIndex, float weight);

/// Bones without a track keep their weights.
void SetTrackMaskFromTrackGroup(sinew_track_mask& mask, const sinew_skeleton& skeleton,
                                const sinew_track_group& trackGroup, float identityWeight, float constantWeight,
                                float animatedWeight);

enum class TrackMaskExtraction : int32_t { AllDataPresent, PartialDataPresent, NoDataPresent };

/// Takes each weight from the member called maskName anywhere in the bone's ExtendedData.
TrackMaskExtraction ExtractTrackMask(sinew_track_mask& mask, int32_t boneCount, const sinew_skeleton& skeleton,
                                     const char* maskName, float defaultWeight, bool useParentForDefault);

/// Free an unbound mask with FreeMemoryBlock.
size_t GetResultingUnboundTrackMaskSize(int32_t boneCount);
sinew_unbound_track_mask* NewUnboundTrackMaskInPlace(float defaultWeight, int32_t boneCount, void* memory);
sinew_unbound_track_mask* NewUnboundTrackMask(float defaultWeight, int32_t boneCount);

/// -1 when no entry has the name.
int32_t FindUnboundMaskIndex(const sinew_unbound_track_mask& unboundMask, const char* name);

/// The mask must have exactly one weight for each bone, or for each transform track.
void BindTrackmaskToModel(const sinew_unbound_track_mask& unboundMask, const sinew_model& model,
                          sinew_track_mask& mask);
void BindTrackmaskToTrackGroup(const sinew_unbound_track_mask& unboundMask, const sinew_track_group& trackGroup,
                               sinew_track_mask& mask);

}  // namespace sinew
