#pragma once

/// Assembles a track group from tracks handed over one by one, and puts each kind in order of name; equal names stay in
/// the order of adding. Curves are copied. Names and texts are not, and must outlive the track group. Beginning a track
/// ends the one that is open, and so does ending the group, which always frees the builder. A track that memory has no
/// room to record is left out of the group; a curve or text entry that cannot be kept makes ending give null.

#include <cstddef>
#include <cstdint>

#include "sinew/playback/animation.h"

namespace sinew {

struct TrackGroupBuilder;
struct sinew_memory_arena;

/// The counts are only hints.
TrackGroupBuilder* BeginTrackGroup(const char* name, int32_t vectorTrackCount, int32_t transformTrackCount,
                                   int32_t textTrackCount, bool includeLODErrorSpace);

void PushVectorTrack(TrackGroupBuilder& builder, const char* name, uint32_t trackKey, const sinew_curve2& curve);

/// A curve that is not set is the identity. Without an open track the setters do nothing.
void BeginTransformTrack(TrackGroupBuilder& builder, const char* name, int32_t flags);
void SetTransformTrackPositionCurve(TrackGroupBuilder& builder, const sinew_curve2& curve);
void SetTransformTrackOrientationCurve(TrackGroupBuilder& builder, const sinew_curve2& curve);
void SetTransformTrackScaleShearCurve(TrackGroupBuilder& builder, const sinew_curve2& curve);
void EndTransformTrack(TrackGroupBuilder& builder);

/// Entries stay in the order of adding.
void BeginTextTrack(TrackGroupBuilder& builder, const char* name);
void AddTextEntry(TrackGroupBuilder& builder, float timeStamp, const char* text);
void EndTextTrack(TrackGroupBuilder& builder);

size_t GetResultingTrackGroupSize(const TrackGroupBuilder& builder);

/// One block: free it with FreeMemoryBlock.
sinew_track_group* EndTrackGroup(TrackGroupBuilder* builder);
sinew_track_group* EndTrackGroupInPlace(TrackGroupBuilder* builder, void* memory);
sinew_track_group* EndTrackGroupToArena(TrackGroupBuilder* builder, sinew_memory_arena* arena);

}  // namespace sinew
