#pragma once

/// Animations as they are stored. An animation has a track group for each model that it moves, and a track group has a
/// transform track for each bone. The records own nothing: they lie in a loaded file or in a builder's block.

#include <cstdint>

#include "sinew/curve/curve_data.h"
#include "sinew/math/transform.h"

namespace sinew {

enum sinew_transform_track_flags : int32_t {
    /// Blend the orientation on the hemisphere of what has been blended so far, instead of the rest pose's.
    UseAccumulatorNeighborhood = 1,
};

struct sinew_transform_track {
    StringPtr Name;
    int32_t Flags;
    sinew_curve2 OrientationCurve;
    sinew_curve2 PositionCurve;
    sinew_curve2 ScaleShearCurve;
};

struct sinew_vector_track {
    StringPtr Name;
    uint32_t TrackKey;  // See VectorTrackKeyForBone.
    int32_t Dimension;
    sinew_curve2 ValueCurve;
};

struct sinew_text_track_entry {
    float TimeStamp;
    StringPtr Text;
};

struct sinew_text_track {
    StringPtr Name;
    Array<sinew_text_track_entry> Entries;
};

/// Root motion along a helix: round a circle in the plane of the two basis vectors, and up the axis.
struct sinew_periodic_loop {
    float Radius;
    float dAngle;  // Radians per second.
    float dZ;      // Distance along the axis per second.
    float BasisX[3];
    float BasisY[3];
    float Axis[3];
};

enum sinew_track_group_flags : int32_t {
    /// Root motion was taken out of the tracks and is in LoopTranslation or PeriodicLoop.
    AccumulationExtracted = 1,
    /// The transform tracks are in order of name.
    TrackGroupIsSorted = 2,
    /// Root motion is to be taken from the root's track while playing.
    AccumulationIsVariableDelta = 4,
};

struct sinew_track_group {
    StringPtr Name;  // That of the model which it moves.
    Array<sinew_vector_track> VectorTracks;
    Array<sinew_transform_track> TransformTracks;
    Array<float> TransformLODErrors;  // Empty, or one for each transform track.
    Array<sinew_text_track> TextTracks;
    sinew_transform InitialPlacement;
    int32_t AccumulationFlags;  // sinew_track_group_flags in the low half; the high half is the caller's.
    float LoopTranslation[3];
    Ptr<sinew_periodic_loop> PeriodicLoop;
    Ptr<sinew_transform_track> RootMotion;
    Variant ExtendedData;
};

struct sinew_animation {
    StringPtr Name;
    float Duration;  // Seconds.
    float TimeStep;  // Seconds between the frames that it was sampled at.
    float Oversampling;
    RefArray<sinew_track_group> TrackGroups;
};

inline constexpr TypeDefinition TransformTrackType[] = {
    member::String("Name"),
    member::Int32("Flags"),
    member::Inline("OrientationCurve", Curve2Type),
    member::Inline("PositionCurve", Curve2Type),
    member::Inline("ScaleShearCurve", Curve2Type),
    member::End(),
};
static_assert(Describes<sinew_transform_track>(TransformTrackType));

inline constexpr TypeDefinition VectorTrackType[] = {
    member::String("Name"),
    member::UInt32("TrackKey"),
    member::Int32("Dimension"),
    member::Inline("ValueCurve", Curve2Type),
    member::End(),
};
static_assert(Describes<sinew_vector_track>(VectorTrackType));

inline constexpr TypeDefinition TextTrackEntryType[] = {
    member::Real32("TimeStamp"),
    member::String("Text"),
    member::End(),
};
static_assert(Describes<sinew_text_track_entry>(TextTrackEntryType));

inline constexpr TypeDefinition TextTrackType[] = {
    member::String("Name"),
    member::Array("Entries", TextTrackEntryType),
    member::End(),
};
static_assert(Describes<sinew_text_track>(TextTrackType));

inline constexpr TypeDefinition PeriodicLoopType[] = {
    member::Real32("Radius"),    member::Real32("dAngle"),  member::Real32("dZ"), member::Real32("BasisX", 3),
    member::Real32("BasisY", 3), member::Real32("Axis", 3), member::End(),
};
static_assert(Describes<sinew_periodic_loop>(PeriodicLoopType));

inline constexpr TypeDefinition TrackGroupType[] = {
    member::String("Name"),
    member::Array("VectorTracks", VectorTrackType),
    member::Array("TransformTracks", TransformTrackType),
    member::Array("TransformLODErrors", Real32Type),
    member::Array("TextTracks", TextTrackType),
    member::Transform("InitialPlacement"),
    member::Int32("AccumulationFlags"),
    member::Real32("LoopTranslation", 3),
    member::Reference("PeriodicLoop", PeriodicLoopType),
    member::Reference("RootMotion", TransformTrackType),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_track_group>(TrackGroupType));

inline constexpr TypeDefinition AnimationType[] = {
    member::String("Name"),
    member::Real32("Duration"),
    member::Real32("TimeStep"),
    member::Real32("Oversampling"),
    member::RefArray("TrackGroups", TrackGroupType),
    member::End(),
};
static_assert(Describes<sinew_animation>(AnimationType));

}  // namespace sinew
