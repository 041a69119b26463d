#include "sinew/playback/tracks/track_group_builder.h"

#include <algorithm>
#include <array>

#include "sinew/core/memory.h"
#include "sinew/core/memory_arena.h"
#include "sinew/curve/curve.h"
#include "sinew/curve/curve_builder.h"
#include "sinew/curve/curve_types.h"
#include "sinew/playback/tracks/track_group.h"

namespace sinew {

struct TrackGroupBuilder {
    struct TextTrack {
        const char* Name;
        Vector<sinew_text_track_entry> Entries;
    };

    const char* name = nullptr;
    bool includeLODErrorSpace = false;
    bool transformTrackIsOpen = false;
    bool textTrackIsOpen = false;
    bool outOfMemory = false;

    // The tracks' curves refer to the copies or to the shared identities.
    Vector<sinew_vector_track> vectorTracks;
    Vector<sinew_transform_track> transformTracks;
    Vector<TextTrack> textTracks;
    Vector<Owned<sinew_curve2>> copies;
};

namespace {

constexpr int32_t kSharedIdentityCount = 17;

/// By dimension. Never written to; only a curve's pointer is not const.
constinit std::array<IdentityCurveData, kSharedIdentityCount> sharedIdentities = [] {
    std::array<IdentityCurveData, kSharedIdentityCount> identities = {};
    for (int16_t dimension = 0; dimension < kSharedIdentityCount; ++dimension)
        identities[dimension] = {{CurveFormat::DaIdentity, 0}, dimension};
    return identities;
}();

sinew_curve2 SharedIdentity(int32_t dimension) {
    return {{GetCurveFormatType(CurveFormat::DaIdentity), &sharedIdentities[dimension]}};
}

bool CanShare(const sinew_curve2& curve) {
    return CurveIsIdentity(curve) && static_cast<uint32_t>(CurveGetDimensionUnchecked(curve)) < kSharedIdentityCount;
}

sinew_curve2 Keep(TrackGroupBuilder& builder, const sinew_curve2& curve, int32_t dimension) {
    if (CanShare(curve)) return SharedIdentity(dimension);
    Owned<sinew_curve2> made(EndCurve(BeginCurveCopy(curve)));
    sinew_curve2* copy = nullptr;
    if (made) (void)Fallibly([&] { copy = builder.copies.emplace_back(std::move(made)).get(); });
    builder.outOfMemory |= !copy;
    return copy ? *copy : SharedIdentity(0);
}

size_t CurveBytes(const sinew_curve2& curve) {
    return CanShare(curve) ? 0 : GetResultingCurveSizeOfCopy(curve) - sizeof(sinew_curve2);
}

/// Hands out a block piece by piece. Every record's size is a multiple of its alignment, four.
struct BlockWriter {
    uint8_t* next;

    template <class T>
    Array<T> Take(size_t count) {
        T* items = count > 0 ? reinterpret_cast<T*>(next) : nullptr;
        next += count * sizeof(T);
        return {static_cast<int32_t>(count), items};
    }

    template <class T>
    Array<T> Copy(const Vector<T>& items) {
        const Array<T> array = Take<T>(items.size());
        std::copy(items.begin(), items.end(), array.begin());
        return array;
    }

    void MoveIn(sinew_curve2& curve) {
        const size_t bytes = CurveBytes(curve);
        if (bytes == 0) return;
        const sinew_curve2 source = curve;
        CurveBuilder copier;
        BeginCurveCopyInPlace(&copier, source);
        EndCurveDataInPlace(&copier, &curve, Take<uint8_t>(bytes).data());
    }
};

template <class Track>
void SortByName(Vector<Track>& tracks, int32_t (*difference)(const char*, const char*)) {
    std::stable_sort(tracks.begin(), tracks.end(),
                     [&](const Track& a, const Track& b) { return difference(a.Name, b.Name) < 0; });
}

}  // namespace

TrackGroupBuilder* BeginTrackGroup(const char* name, int32_t, int32_t, int32_t, bool includeLODErrorSpace) {
    TrackGroupBuilder* builder = New<TrackGroupBuilder>();
    if (!builder) return nullptr;
    builder->name = name;
    builder->includeLODErrorSpace = includeLODErrorSpace;
    return builder;
}

void PushVectorTrack(TrackGroupBuilder& builder, const char* name, uint32_t trackKey, const sinew_curve2& curve) {
    const int32_t dimension = CurveGetDimensionUnchecked(curve);
    const sinew_vector_track track = {name, trackKey, dimension, Keep(builder, curve, dimension)};
    // A track that there is no room to record is left out, and the group is built without it.
    (void)Fallibly([&] { builder.vectorTracks.push_back(track); });
}

void BeginTransformTrack(TrackGroupBuilder& builder, const char* name, int32_t flags) {
    // One that is left out for want of room is not open either, so its curves go nowhere.
    builder.transformTrackIsOpen = Fallibly([&] {
        builder.transformTracks.push_back({.Name = name,
                                           .Flags = flags,
                                           .OrientationCurve = SharedIdentity(4),
                                           .PositionCurve = SharedIdentity(3),
                                           .ScaleShearCurve = SharedIdentity(9)});
    });
}

void SetTransformTrackPositionCurve(TrackGroupBuilder& builder, const sinew_curve2& curve) {
    if (builder.transformTrackIsOpen) builder.transformTracks.back().PositionCurve = Keep(builder, curve, 3);
}

void SetTransformTrackOrientationCurve(TrackGroupBuilder& builder, const sinew_curve2& curve) {
    if (builder.transformTrackIsOpen) builder.transformTracks.back().OrientationCurve = Keep(builder, curve, 4);
}

void SetTransformTrackScaleShearCurve(TrackGroupBuilder& builder, const sinew_curve2& curve) {
    if (builder.transformTrackIsOpen) builder.transformTracks.back().ScaleShearCurve = Keep(builder, curve, 9);
}

void EndTransformTrack(TrackGroupBuilder& builder) {
    builder.transformTrackIsOpen = false;
}

void BeginTextTrack(TrackGroupBuilder& builder, const char* name) {
    builder.textTrackIsOpen = Fallibly([&] { builder.textTracks.push_back({name, {}}); });
}

void AddTextEntry(TrackGroupBuilder& builder, float timeStamp, const char* text) {
    if (!builder.textTrackIsOpen) return;
    Vector<sinew_text_track_entry>& entries = builder.textTracks.back().Entries;
    builder.outOfMemory |= !Fallibly([&] { entries.push_back({timeStamp, text}); });
}

void EndTextTrack(TrackGroupBuilder& builder) {
    builder.textTrackIsOpen = false;
}

size_t GetResultingTrackGroupSize(const TrackGroupBuilder& builder) {
    size_t size = sizeof(sinew_track_group);
    for (const sinew_vector_track& track : builder.vectorTracks) size += sizeof track + CurveBytes(track.ValueCurve);
    for (const sinew_transform_track& track : builder.transformTracks) {
        size += sizeof track + (builder.includeLODErrorSpace ? sizeof(float) : 0);
        size +=
            CurveBytes(track.PositionCurve) + CurveBytes(track.OrientationCurve) + CurveBytes(track.ScaleShearCurve);
    }
    for (const auto& track : builder.textTracks)
        size += sizeof(sinew_text_track) + track.Entries.size() * sizeof(sinew_text_track_entry);
    return size;
}

sinew_track_group* EndTrackGroupInPlace(TrackGroupBuilder* ending, void* memory) {
    const Owned<TrackGroupBuilder> builder(ending);
    if (!builder || !memory || builder->outOfMemory) return nullptr;

    SortByName(builder->vectorTracks, StringDifferenceOrCallback);
    SortByName(builder->transformTracks, StringDifferenceOrCallback);
    SortByName(builder->textTracks, StringDifference);

    BlockWriter block = {static_cast<uint8_t*>(memory)};
    sinew_track_group& group = block.Take<sinew_track_group>(1)[0];
    group = {.Name = builder->name, .InitialPlacement = kIdentityTransform, .AccumulationFlags = TrackGroupIsSorted};
    group.VectorTracks = block.Copy(builder->vectorTracks);
    group.TransformLODErrors = block.Take<float>(builder->includeLODErrorSpace ? builder->transformTracks.size() : 0);
    group.TransformTracks = block.Copy(builder->transformTracks);
    group.TextTracks = block.Take<sinew_text_track>(builder->textTracks.size());
    ResetLODErrorSpace(group);

    for (int32_t i = 0; i < group.TextTracks.Count; ++i)
        group.TextTracks[i] = {builder->textTracks[i].Name, block.Copy(builder->textTracks[i].Entries)};
    for (sinew_vector_track& track : group.VectorTracks) block.MoveIn(track.ValueCurve);
    for (sinew_transform_track& track : group.TransformTracks) {
        for (sinew_curve2* curve : {&track.PositionCurve, &track.OrientationCurve, &track.ScaleShearCurve})
            block.MoveIn(*curve);
    }
    return &group;
}

sinew_track_group* EndTrackGroup(TrackGroupBuilder* builder) {
    if (!builder) return nullptr;
    return EndTrackGroupInPlace(builder,
                                builder->outOfMemory ? nullptr : Allocate(GetResultingTrackGroupSize(*builder)));
}

sinew_track_group* EndTrackGroupToArena(TrackGroupBuilder* builder, sinew_memory_arena* arena) {
    if (!builder) return nullptr;
    return EndTrackGroupInPlace(builder,
                                MemoryArenaPush(arena, static_cast<ptrdiff_t>(GetResultingTrackGroupSize(*builder))));
}

}  // namespace sinew
