#include "sinew/file/load/file_info_validation.h"

#include <algorithm>
#include <unordered_set>

#include "sinew/core/log.h"
#include "sinew/curve/curve.h"
#include "sinew/mesh/mesh_validation.h"

namespace sinew {
namespace {

template <class T, class Check>
bool AllAreValid(const RefArray<T>& list, const char* name, Check isValid) {
    return std::all_of(list.begin(), list.end(), [&](const T* item) {
        return RequireNotNull(item, LogOrigin::FileReading, name) && isValid(*item);
    });
}

bool CurveIsValid(const sinew_curve2& curve, int32_t dimension, const char* trackName) {
    // The type vouches for the data's bytes, so without one not even the format may be read.
    if (GetTotalObjectSize(curve.CurveData.Type) > 0 && CurveIsSound(curve, dimension)) return true;
    LogError(LogOrigin::FileReading, "Track %s has a damaged curve", trackName ? trackName : "");
    return false;
}

bool TransformTrackIsValid(const sinew_transform_track& track) {
    return CurveIsValid(track.PositionCurve, 3, track.Name) && CurveIsValid(track.OrientationCurve, 4, track.Name) &&
           CurveIsValid(track.ScaleShearCurve, 9, track.Name);
}

bool VectorTrackIsValid(const sinew_vector_track& track) {
    return CurveIsValid(track.ValueCurve, track.Dimension, track.Name);
}

bool TrackGroupIsValid(const sinew_track_group& group) {
    return Require(group.TransformLODErrors.empty() || group.TransformLODErrors.Count == group.TransformTracks.Count,
                   LogOrigin::FileReading, "TransformLODErrorCount == TransformTrackCount") &&
           std::all_of(group.TransformTracks.begin(), group.TransformTracks.end(), TransformTrackIsValid) &&
           std::all_of(group.VectorTracks.begin(), group.VectorTracks.end(), VectorTrackIsValid) &&
           (!group.RootMotion || TransformTrackIsValid(*group.RootMotion));
}

}  // namespace

bool FileInfoIsValid(const sinew_file_info& info) {
    // An animation's track groups are normally in the file's own list too, and curves are most of the work.
    std::unordered_set<const sinew_track_group*> seen;
    const auto groupIsValid = [&](const sinew_track_group& group) {
        return !seen.insert(&group).second || TrackGroupIsValid(group);
    };
    const auto animationIsValid = [&](const sinew_animation& animation) {
        return AllAreValid(animation.TrackGroups, "TrackGroup", groupIsValid);
    };
    return AllAreValid(info.Skeletons, "Skeleton", SkeletonIsValid) && AllAreValid(info.Meshes, "Mesh", MeshIsValid) &&
           AllAreValid(info.Models, "Model", ModelIsValid) &&
           AllAreValid(info.TrackGroups, "TrackGroup", groupIsValid) &&
           AllAreValid(info.Animations, "Animation", animationIsValid);
}

}  // namespace sinew
