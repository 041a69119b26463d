#include "sinew/playback/tracks/track_group.h"

#include <algorithm>
#include <unordered_set>

#include "sinew/core/crc32.h"
#include "sinew/curve/curve.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/math/quaternion.h"
#include "sinew/math/scalar.h"
#include "sinew/playback/playback_lock.h"
#include "sinew/skeleton/skeleton.h"

namespace sinew {
namespace {

template <class Track, class Predicate>
bool FindFirst(const Array<Track>& tracks, int32_t& index, Predicate matches) {
    const Track* found =
        std::find_if(tracks.begin(), tracks.end(), [&](const Track& track) { return matches(track.Name.Get()); });
    index = found == tracks.end() ? -1 : static_cast<int32_t>(found - tracks.begin());
    return index >= 0;
}

template <class Track>
bool FindByName(const Array<Track>& tracks, const char* name, int32_t& index) {
    return FindFirst(tracks, index, [&](const char* trackName) { return StringsAreEqualOrCallback(trackName, name); });
}

template <class Track>
bool FindByRule(const Array<Track>& tracks, const char* name, const char* pattern, int32_t& index) {
    Vector<char> captured;
    return FindFirst(tracks, index, [&](const char* trackName) {
        captured.assign(StringLength(trackName) + 1, '\0');
        return trackName && WildCardMatch(trackName, pattern, captured.data()) &&
               StringsAreEqual(captured.data(), name);
    });
}

bool AllCurves(const sinew_transform_track& track, bool (*test)(const sinew_curve2&)) {
    return test(track.PositionCurve) && test(track.OrientationCurve) && test(track.ScaleShearCurve);
}

bool RequireUncompressed(const sinew_curve2& curve, const char* part) {
    if (CurveIsTypeDaK32fC32f(curve) || CurveIsIdentity(curve)) return true;
    LogError(LogOrigin::TrackGroup, "Track contains compressed %s curve type - can't remove initial transform", part);
    return false;
}

template <class Visitor>
void ForEachPlainControl(const sinew_curve2& curve, int32_t dimension, Visitor visit) {
    const FloatCurveData* data = CurveGetContentsOfDaK32fC32f(curve);
    for (int32_t i = 0; data && i + dimension <= data->Controls.Count; i += dimension) visit(&data->Controls[i]);
}

/// Most LOD arrays lie inside a file or a track group's block, and the stored record has no room to say which do not.
std::unordered_set<const float*>& SeparateLODErrorArrays() {
    static std::unordered_set<const float*> arrays;
    return arrays;
}

}  // namespace

bool FindTrackByName(const sinew_track_group& group, const char* name, int32_t& index) {
    if (!(group.AccumulationFlags & TrackGroupIsSorted)) return FindByName(group.TransformTracks, name, index);

    for (int32_t low = 0, high = group.TransformTracks.Count; low < high;) {
        index = low + (high - low) / 2;
        const int32_t difference = StringDifferenceOrCallback(name, group.TransformTracks[index].Name);
        if (difference == 0) return true;
        if (difference < 0) {
            high = index;
        } else {
            low = index + 1;
        }
    }
    index = -1;
    return false;
}

bool FindVectorTrackByName(const sinew_track_group& group, const char* name, int32_t& index) {
    return FindByName(group.VectorTracks, name, index);
}

bool FindTrackByRule(const sinew_track_group& group, const char* name, const char* pattern, int32_t& index) {
    return FindByRule(group.TransformTracks, name, pattern, index);
}

bool FindVectorTrackByRule(const sinew_track_group& group, const char* name, const char* pattern, int32_t& index) {
    return FindByRule(group.VectorTracks, name, pattern, index);
}

void GetTrackGroupFlags(const sinew_track_group& group, uint32_t& flags, int32_t& callerField) {
    flags = group.AccumulationFlags & 0xFFFF;
    callerField = group.AccumulationFlags >> 16;
}

void SetTrackGroupFlags(sinew_track_group& group, uint32_t flags, int32_t callerField) {
    group.AccumulationFlags = callerField << 16 | static_cast<int32_t>(flags);
}

uint32_t VectorTrackKeyForBone(const sinew_skeleton& skeleton, int32_t boneIndex, const char* trackName) {
    if (!RequireNotNull(trackName, LogOrigin::TrackGroup, "TrackName") ||
        !RequireRange(boneIndex, 0, skeleton.Bones.Count - 1, LogOrigin::TrackGroup, "BoneIndex"))
        return 0;

    uint32_t key;
    BeginCRC32(key);
    for (int32_t bone = boneIndex; bone != kNoParentBone; bone = skeleton.Bones[bone].ParentIndex) {
        AccumulateCRC32(key, StringLength(skeleton.Bones[bone].Name), skeleton.Bones[bone].Name);
    }
    AccumulateCRC32(key, StringLength(trackName), trackName);
    EndCRC32(key);
    return key;
}

void GetTrackGroupInitialPlacement4x4(const sinew_track_group& group, float* result4x4) {
    BuildCompositeTransform4x4(group.InitialPlacement, result4x4);
}

void GetTrackInitialTransform(const sinew_transform_track& track, sinew_transform& result) {
    MakeIdentity(result);
    const auto extract = [](const sinew_curve2& curve, float* value) {
        if (CurveGetKnotCount(curve) > 0) CurveExtractKnotValue(curve, 0, value, nullptr);
    };
    extract(track.PositionCurve, result.Position);
    extract(track.OrientationCurve, result.Orientation);
    extract(track.ScaleShearCurve, result.ScaleShear);
    UpdateTransformFlags(result);
}

void RemoveTrackInitialTransform(sinew_transform_track& track) {
    if (!RequireUncompressed(track.PositionCurve, "position") ||
        !RequireUncompressed(track.OrientationCurve, "orientation") ||
        !RequireUncompressed(track.ScaleShearCurve, "scale-shear"))
        return;

    sinew_transform initial, inverse;
    GetTrackInitialTransform(track, initial);
    BuildInverseTransform(inverse, initial);

    // The inverse's scale/shear acts outside the track's rotation; this is the same seen from inside it.
    float rotation[9], unscale[9];
    QuaternionToMatrix3x3(rotation, initial.Orientation);
    MatrixMultiply3x3(unscale, inverse.ScaleShear, rotation);
    MatrixMultiply3x3Transpose(unscale, rotation, unscale);

    ForEachPlainControl(track.PositionCurve, 3, [&](float* position) { TransformPointInPlace(position, inverse); });
    ForEachPlainControl(track.OrientationCurve, 4,
                        [&](float* orientation) { QuaternionMultiply(orientation, inverse.Orientation, orientation); });
    ForEachPlainControl(track.ScaleShearCurve, 9,
                        [&](float* scaleShear) { MatrixMultiply3x3(scaleShear, unscale, scaleShear); });
}

bool TransformTrackHasKeyframedCurves(const sinew_transform_track& track) {
    return !AllCurves(track, [](const sinew_curve2& curve) { return !CurveIsKeyframed(curve); });
}

bool TransformTrackIsAnimated(const sinew_transform_track& track) {
    return !AllCurves(track, CurveIsConstantOrIdentity);
}

bool TransformTrackIsIdentity(const sinew_transform_track& track) {
    return AllCurves(track, CurveIsIdentity);
}

bool TransformTrackIsSound(const sinew_transform_track& track) {
    return CurveIsSound(track.PositionCurve, 3) && CurveIsSound(track.OrientationCurve, 4) &&
           CurveIsSound(track.ScaleShearCurve, 9);
}

void ResortTrackGroup(sinew_track_group& group) {
    const Array<sinew_transform_track>& tracks = group.TransformTracks;
    const bool hasErrors = group.TransformLODErrors.Count >= tracks.Count;
    Vector<std::pair<sinew_transform_track, float>> sorted;
    for (int32_t i = 0; i < tracks.Count; ++i)
        sorted.emplace_back(tracks[i], hasErrors ? group.TransformLODErrors[i] : 0.0f);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return StringDifferenceOrCallback(a.first.Name, b.first.Name) < 0;
    });

    for (int32_t i = 0; i < tracks.Count; ++i) {
        tracks[i] = sorted[i].first;
        if (hasErrors) group.TransformLODErrors[i] = sorted[i].second;
        // With a callback a name may be a number in disguise.
        if (i > 0 && GetStringComparisonCallback() && tracks[i].Name.Get() == tracks[i - 1].Name.Get()) {
            LogWarning(LogOrigin::NameMap, "ResortTrackGroup: found duplicate remapped track value - 0x%08x",
                       static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tracks[i].Name.Get())));
        }
    }
    group.AccumulationFlags |= TrackGroupIsSorted;
}

void AllocateLODErrorSpace(sinew_track_group& group) {
    if (!group.TransformLODErrors.empty() || group.TransformTracks.empty()) return;
    float* errors = AllocateArray<float>(group.TransformTracks.size());
    if (!errors) return;
    group.TransformLODErrors = {group.TransformTracks.Count, errors};
    PlaybackLock lock;
    SeparateLODErrorArrays().insert(errors);
}

void FreeLODErrorSpace(sinew_track_group& group) {
    PlaybackLock lock;
    if (SeparateLODErrorArrays().erase(group.TransformLODErrors.data()))
        FreeMemoryBlock(group.TransformLODErrors.data());
    group.TransformLODErrors = {};
}

void SetAllLODErrorSpace(sinew_track_group& group, float value) {
    std::fill(group.TransformLODErrors.begin(), group.TransformLODErrors.end(), value);
}

void ResetLODErrorSpace(sinew_track_group& group) {
    SetAllLODErrorSpace(group, kUnbounded);
}

}  // namespace sinew
