#include "sinew/playback/tracks/track_group_sampler.h"

#include <algorithm>
#include <span>

#include "sinew/core/aggr_allocator.h"

namespace sinew {
namespace {

using Track = TrackGroupSampler::Track;

struct Part {
    float* Track::*samples;
    size_t dimension;
    const char* name;
};

constexpr Part kParts[] = {
    {&Track::Positions, 3, "Sampler.TrackPositionSamples[TrackIndex]"},
    {&Track::Orientations, 4, "Sampler.TrackOrientationSamples[TrackIndex]"},
    {&Track::ScaleShears, 9, "Sampler.TrackScaleShearSamples[TrackIndex]"},
};

bool HasTrack(const TrackGroupSampler& sampler, int32_t trackIndex) {
    return RequireIndex(trackIndex, sampler.TrackCount, LogOrigin::TrackGroup, "TrackIndex");
}

float* GetSamples(const TrackGroupSampler& sampler, int32_t trackIndex, const Part& part) {
    if (!HasTrack(sampler, trackIndex)) return nullptr;
    float* samples = sampler.Tracks[trackIndex].*part.samples;
    RequireNotNull(samples, LogOrigin::TrackGroup, part.name);
    return samples;
}

/// The record and its tracks, zeroed, and behind them as many floats as are asked for.
TrackGroupSampler* NewRecord(int32_t trackCount, int32_t sampleCount, size_t valueCount, float*& values) {
    if (!Require(trackCount >= 0 && sampleCount >= 0, LogOrigin::TrackGroup, "TrackCount >= 0 && SampleCount >= 0"))
        return nullptr;
    AggrAllocator aggr;
    SetAggrClearToZero(aggr);
    TrackGroupSampler* sampler;
    AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, sampler), &TrackGroupSampler::TrackCount,
                            &TrackGroupSampler::Tracks, trackCount);
    AggrAllocPtr(aggr, values, valueCount);
    if (EndAggrAlloc(aggr)) sampler->SampleCount = sampleCount;
    return sampler;
}

}  // namespace

TrackGroupSampler* NewTrackGroupSampler(int32_t trackCount, int32_t sampleCount) {
    float* values;
    TrackGroupSampler* sampler =
        NewRecord(trackCount, sampleCount, size_t{3 + 4 + 9} * trackCount * sampleCount, values);
    if (!sampler) return nullptr;
    sampler->SingleBlock = true;
    for (const Part& part : kParts) {
        for (Track& track : std::span(sampler->Tracks, trackCount)) {
            track.*part.samples = values;
            values += part.dimension * sampleCount;
        }
    }
    return sampler;
}

TrackGroupSampler* NewTrackGroupSamplerSeparate(int32_t trackCount, int32_t sampleCount) {
    float* none;
    TrackGroupSampler* sampler = NewRecord(trackCount, sampleCount, 0, none);
    if (!sampler) return nullptr;
    for (Track& track : std::span(sampler->Tracks, trackCount)) {
        for (const Part& part : kParts) {
            track.*part.samples = AllocateArray<float>(part.dimension * sampleCount);
            if (!(track.*part.samples)) {
                FreeTrackGroupSampler(sampler);
                return nullptr;
            }
            std::fill_n(track.*part.samples, part.dimension * sampleCount, 0.0f);
        }
    }
    return sampler;
}

void FreeTrackGroupSampler(TrackGroupSampler* sampler) {
    if (sampler && !sampler->SingleBlock) {
        for (const Track& track : std::span(sampler->Tracks, sampler->TrackCount)) {
            for (const Part& part : kParts) FreeMemoryBlock(track.*part.samples);
        }
    }
    FreeMemoryBlock(sampler);
}

float* GetSampledTrackPositions(const TrackGroupSampler& sampler, int32_t trackIndex) {
    return GetSamples(sampler, trackIndex, kParts[0]);
}

float* GetSampledTrackOrientations(const TrackGroupSampler& sampler, int32_t trackIndex) {
    return GetSamples(sampler, trackIndex, kParts[1]);
}

float* GetSampledTrackScaleShears(const TrackGroupSampler& sampler, int32_t trackIndex) {
    return GetSamples(sampler, trackIndex, kParts[2]);
}

void StoreTransformSample(TrackGroupSampler& sampler, int32_t trackIndex, const float* position,
                          const float* orientation, const float* scaleShear) {
    if (!HasTrack(sampler, trackIndex) ||
        !RequireIndex(sampler.SampleIndex, sampler.SampleCount, LogOrigin::TrackGroup, "SampleIndex"))
        return;
    const Track& track = sampler.Tracks[trackIndex];
    const size_t sample = sampler.SampleIndex;
    std::copy_n(position, 3, track.Positions + 3 * sample);
    std::copy_n(orientation, 4, track.Orientations + 4 * sample);
    std::copy_n(scaleShear, 9, track.ScaleShears + 9 * sample);
}

}  // namespace sinew
