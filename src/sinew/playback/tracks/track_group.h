#pragma once

/// Look-ups and queries over track groups. Every look-up finds the first match, and otherwise gives false and the
/// index -1.

#include <cstdint>

#include "sinew/core/strings.h"
#include "sinew/playback/animation.h"

namespace sinew {

struct sinew_skeleton;

/// For any array of references to named track groups. Ignores case.
template <class Groups>
bool FindTrackGroupNamed(const Groups& groups, const char* name, int32_t& index) {
    for (index = 0; index < groups.Count; ++index) {
        if (groups[index] && StringsAreEqualLowercaseOrCallback(groups[index]->Name, name)) return true;
    }
    index = -1;
    return false;
}

inline bool FindTrackGroupForModel(const sinew_animation& animation, const char* modelName, int32_t& index) {
    return FindTrackGroupNamed(animation.TrackGroups, modelName, index);
}

bool FindTrackByName(const sinew_track_group& group, const char* name, int32_t& index);
bool FindVectorTrackByName(const sinew_track_group& group, const char* name, int32_t& index);

/// These find the track of whose name the pattern's wild cards capture exactly `name`.
bool FindTrackByRule(const sinew_track_group& group, const char* name, const char* pattern, int32_t& index);
bool FindVectorTrackByRule(const sinew_track_group& group, const char* name, const char* pattern, int32_t& index);

/// The two halves of AccumulationFlags.
void GetTrackGroupFlags(const sinew_track_group& group, uint32_t& flags, int32_t& callerField);
void SetTrackGroupFlags(sinew_track_group& group, uint32_t flags, int32_t callerField);

/// A checksum of the names from the bone up to its root, and of the track's. 0, logged, for a bad argument.
uint32_t VectorTrackKeyForBone(const sinew_skeleton& skeleton, int32_t boneIndex, const char* trackName);

void GetTrackGroupInitialPlacement4x4(const sinew_track_group& group, float* result4x4);

/// The first control of each curve.
void GetTrackInitialTransform(const sinew_transform_track& track, sinew_transform& result);

/// Makes the track start at the identity. Logs and changes nothing unless every curve is plain floats or the identity.
void RemoveTrackInitialTransform(sinew_transform_track& track);

bool TransformTrackHasKeyframedCurves(const sinew_transform_track& track);
bool TransformTrackIsAnimated(const sinew_transform_track& track);
bool TransformTrackIsIdentity(const sinew_transform_track& track);

/// Whether all three curves can safely be evaluated.
bool TransformTrackIsSound(const sinew_transform_track& track);

/// Sorts the transform tracks, and their LOD errors with them, by name, and marks the group as sorted.
void ResortTrackGroup(sinew_track_group& group);

/// Gives a group that has no LOD errors an uninitialised array of them.
void AllocateLODErrorSpace(sinew_track_group& group);

/// Leaves the group without LOD errors. Only an array from AllocateLODErrorSpace is freed.
void FreeLODErrorSpace(sinew_track_group& group);

void SetAllLODErrorSpace(sinew_track_group& group, float value);

/// No track is ever replaced by a constant.
void ResetLODErrorSpace(sinew_track_group& group);

}  // namespace sinew
