#pragma once

/// Animations in their second stored form: flat, for a separate vector processor, with each track group's curves in
/// one run of raw bytes. Here they can be read and bound to models, but their curves are never evaluated. The records
/// own nothing.

#include "sinew/playback/animation.h"
#include "sinew/playback/tracks/track_group.h"

namespace sinew {

struct sinew_spu_transform_track {
    int32_t FromNameIndex;  // Into the group's TrackNames.
    int32_t Flags;
    float AnimLODValue;
    sinew_transform Transform;
    int32_t PosCurveOffset;  // These three are into the group's CurveBytes.
    int32_t OriCurveOffset;
    int32_t SSCurveOffset;
    int32_t Reserved;
};

inline constexpr TypeDefinition SPUTransformTrackType[] = {
    member::Int32("FromNameIndex"), member::Int32("Flags"),          member::Real32("AnimLODValue"),
    member::Transform("Transform"), member::Int32("PosCurveOffset"), member::Int32("OriCurveOffset"),
    member::Int32("SSCurveOffset"), member::Int32("Reserved"),       member::End(),
};
static_assert(Describes<sinew_spu_transform_track>(SPUTransformTrackType));

struct sinew_spu_track_group {
    StringPtr Name;  // That of the model which it moves.
    int32_t Flags;
    Array<StringPtr> TrackNames;
    Array<sinew_spu_transform_track> TransformTracks;
    Array<uint8_t> CurveBytes;
};

inline constexpr TypeDefinition SPUTrackGroupType[] = {
    member::String("Name"),
    member::Int32("Flags"),
    member::Array("TrackNames", StringType),
    member::Array("TransformTracks", SPUTransformTrackType),
    member::Array("CurveBytes", UInt8Type),
    member::End(),
};
static_assert(Describes<sinew_spu_track_group>(SPUTrackGroupType));

struct sinew_spu_animation {
    StringPtr Name;
    float Duration;  // Seconds.
    float TimeStep;
    float Oversampling;
    RefArray<sinew_spu_track_group> TrackGroups;
};

inline constexpr TypeDefinition SPUAnimationType[] = {
    member::String("Name"),
    member::Real32("Duration"),
    member::Real32("TimeStep"),
    member::Real32("Oversampling"),
    member::RefArray("TrackGroups", SPUTrackGroupType),
    member::End(),
};
static_assert(Describes<sinew_spu_animation>(SPUAnimationType));

struct sinew_spu_animation_info {
    RefArray<sinew_spu_animation> SPUAnimations;
};

inline constexpr TypeDefinition SPUAnimationInfoType[] = {
    member::RefArray("SPUAnimations", SPUAnimationType),
    member::End(),
};
static_assert(Describes<sinew_spu_animation_info>(SPUAnimationInfoType));

struct sinew_file;

/// The root of a file of SPU animations. A file of another version is converted on the first call, with a warning,
/// and the converted root is kept with the file. Null when the root is not what the file says.
sinew_spu_animation_info* ReadSPUAnimationInfo(sinew_file* file);

/// Ignores case. Gives false and the index -1 when no track group has the name.
inline bool FindSPUTrackGroupForModel(const sinew_spu_animation& animation, const char* modelName, int32_t& index) {
    return FindTrackGroupNamed(animation.TrackGroups, modelName, index);
}

}  // namespace sinew
