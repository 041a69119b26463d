#pragma once

/// The stored records of the built-in node types. The first member of each is its type marker: named for the type in
/// the layout, and holding the type's registry index at run time (node_registry.h).

#include "sinew/types/type_table.h"

namespace sinew {

/// The built-in types, by registry index.
enum class Dag2NodeKind : int32_t {
    Subgraph,
    PoseAnimSource,
    Blend,
    ScalarSource,
    ScaleOffset,
    Sequence,
    Trackmask,
    Selection,
    TimeShift,
    Callback,
};
inline constexpr int32_t kDag2BuiltInTypeCount = 10;

struct sinew_dag2_subgraph_data {
    int32_t TypeMarker;
    Array<int32_t> SubnodeIndices;
};

inline constexpr TypeDefinition Dag2SubgraphDataType[] = {
    member::Int32("TypeMarker_NodeDataSubgraph"),
    member::Array("SubnodeIndices", Int32Type),
    member::End(),
};
static_assert(Describes<sinew_dag2_subgraph_data>(Dag2SubgraphDataType));

struct sinew_dag2_pose_anim_source_edge {
    int32_t SourceIndex;      // Into the graph's sources; -1: no clip.
    int32_t AnimationIndex;   // Into that file's animations.
    int32_t TrackGroupIndex;  // -1: the one named like the source model.
    int32_t EventTrackIndex;  // A text track of the track group.
    int32_t EventTrackSpecified;
    float Speed;
    float Offset;       // Seconds, of root motion only.
    int32_t LoopCount;  // 0 or less: for ever.
    int32_t ClampedLoop;
};

inline constexpr TypeDefinition Dag2PoseAnimSourceEdgeType[] = {
    member::Int32("SourceIndex"),
    member::Int32("AnimationIndex"),
    member::Int32("TrackGroupIndex"),
    member::Int32("EventTrackIndex"),
    member::Int32("EventTrackSpecified"),
    member::Real32("Speed"),
    member::Real32("Offset"),
    member::Int32("LoopCount"),
    member::Int32("ClampedLoop"),
    member::End(),
};
static_assert(Describes<sinew_dag2_pose_anim_source_edge>(Dag2PoseAnimSourceEdgeType));

struct sinew_dag2_pose_anim_source_data {
    int32_t TypeMarker;
    Array<sinew_dag2_pose_anim_source_edge> Edges;  // Entry i feeds output i.
};

inline constexpr TypeDefinition Dag2PoseAnimSourceDataType[] = {
    member::Int32("TypeMarker_NodeDataPoseAnimSource"),
    member::Array("Edges", Dag2PoseAnimSourceEdgeType),
    member::End(),
};
static_assert(Describes<sinew_dag2_pose_anim_source_data>(Dag2PoseAnimSourceDataType));

struct sinew_dag2_blend_data {
    int32_t TypeMarker;
};

inline constexpr TypeDefinition Dag2BlendDataType[] = {
    member::Int32("TypeMarker_NodeDataBlend"),
    member::End(),
};
static_assert(Describes<sinew_dag2_blend_data>(Dag2BlendDataType));

struct sinew_dag2_scalar_source_edge {
    float Min;
    float Max;
    float Current;
};

inline constexpr TypeDefinition Dag2ScalarSourceEdgeType[] = {
    member::Real32("Min"),
    member::Real32("Max"),
    member::Real32("Current"),
    member::End(),
};
static_assert(Describes<sinew_dag2_scalar_source_edge>(Dag2ScalarSourceEdgeType));

struct sinew_dag2_scalar_source_data {
    int32_t TypeMarker;
    Array<sinew_dag2_scalar_source_edge> Edges;  // Entry i describes output i.
};

inline constexpr TypeDefinition Dag2ScalarSourceDataType[] = {
    member::Int32("TypeMarker_NodeDataScalarSource"),
    member::Array("Edges", Dag2ScalarSourceEdgeType),
    member::End(),
};
static_assert(Describes<sinew_dag2_scalar_source_data>(Dag2ScalarSourceDataType));

struct sinew_dag2_scale_offset_data {
    int32_t TypeMarker;
    float Scale;
    float Offset;
};

inline constexpr TypeDefinition Dag2ScaleOffsetDataType[] = {
    member::Int32("TypeMarker_NodeDataScaleOffset"),
    member::Real32("Scale"),
    member::Real32("Offset"),
    member::End(),
};
static_assert(Describes<sinew_dag2_scale_offset_data>(Dag2ScaleOffsetDataType));

struct sinew_dag2_sequence_edge {
    int32_t SourceIndex;  // -1: an empty entry.
    int32_t AnimationIndex;
    int32_t TrackGroupIndex;  // -1: the one named like the source model.
    float Speed;
};

inline constexpr TypeDefinition Dag2SequenceEdgeType[] = {
    member::Int32("SourceIndex"),
    member::Int32("AnimationIndex"),
    member::Int32("TrackGroupIndex"),
    member::Real32("Speed"),
    member::End(),
};
static_assert(Describes<sinew_dag2_sequence_edge>(Dag2SequenceEdgeType));

struct sinew_dag2_sequence_data {
    int32_t TypeMarker;
    Array<sinew_dag2_sequence_edge> Edges;  // Played one after another.
};

inline constexpr TypeDefinition Dag2SequenceDataType[] = {
    member::Int32("TypeMarker_NodeDataSequence"),
    member::Array("Edges", Dag2SequenceEdgeType),
    member::End(),
};
static_assert(Describes<sinew_dag2_sequence_data>(Dag2SequenceDataType));

struct sinew_dag2_trackmask_data {
    int32_t TypeMarker;
    float DefaultWeight;
    float TargetWeight;  // Of the named bone and those below it.
    StringPtr BoneName;
};

inline constexpr TypeDefinition Dag2TrackmaskDataType[] = {
    member::Int32("TypeMarker_NodeDataTrackmask"),
    member::Real32("DefaultWeight"),
    member::Real32("TargetWeight"),
    member::String("BoneName"),
    member::End(),
};
static_assert(Describes<sinew_dag2_trackmask_data>(Dag2TrackmaskDataType));

struct sinew_dag2_selection_data {
    int32_t TypeMarker;
    int32_t DefaultEdge;
};

inline constexpr TypeDefinition Dag2SelectionDataType[] = {
    member::Int32("TypeMarker_NodeDataSelection"),
    member::Int32("DefaultEdge"),
    member::End(),
};
static_assert(Describes<sinew_dag2_selection_data>(Dag2SelectionDataType));

struct sinew_dag2_time_shift_data {
    int32_t TypeMarker;
    float RateChange;
    float Offset;
    int32_t HoldStart;
    int32_t HoldEnd;
    float Duration;
};

inline constexpr TypeDefinition Dag2TimeShiftDataType[] = {
    member::Int32("TypeMarker_TimeShift"),
    member::Real32("RateChange"),
    member::Real32("Offset"),
    member::Int32("HoldStart"),
    member::Int32("HoldEnd"),
    member::Real32("Duration"),
    member::End(),
};
static_assert(Describes<sinew_dag2_time_shift_data>(Dag2TimeShiftDataType));

struct sinew_dag2_callback_data {
    int32_t TypeMarker;
};

inline constexpr TypeDefinition Dag2CallbackDataType[] = {
    member::Int32("TypeMarker_Callback"),
    member::End(),
};
static_assert(Describes<sinew_dag2_callback_data>(Dag2CallbackDataType));

}  // namespace sinew
