#include "sinew/playback/tracks/track_group_sampler.h"

#include <algorithm>

#include "sinew/core/aggr_allocator.h"

namespace sinew {
namespace {

/// One of the three kinds of sample, and where a sampler keeps it.
struct Part {
    float** TrackGroupSampler::*tracks;
    Array<float> TrackGroupSampler::*block;
    size_t dimension;
    const char* name;
};

constexpr Part kParts[] = {
    {&TrackGroupSampler::TrackPositionSamples, &TrackGroupSampler::PositionSamples, 3,
     "Sampler.TrackPositionSamples[TrackIndex]"},
    {&TrackGroupSampler::TrackOrientationSamples, &TrackGroupSampler::OrientationSamples, 4,
     "Sampler.TrackOrientationSamples[TrackIndex]"},
    {&TrackGroupSampler::TrackScaleShearSamples, &TrackGroupSampler::ScaleShearSamples, 9,
     "Sampler.TrackScaleShearSamples[TrackIndex]"},
};

bool HasTrack(const TrackGroupSampler& sampler, int32_t trackIndex) {
    return RequireIndex(trackIndex, sampler.TrackCount, LogOrigin::TrackGroup, "TrackIndex");
}

float* GetSamples(const TrackGroupSampler& sampler, int32_t trackIndex, const Part& part) {
    if (!HasTrack(sampler, trackIndex)) return nullptr;
    float* samples = (sampler.*part.tracks)[trackIndex];
    RequireNotNull(samples, LogOrigin::TrackGroup, part.name);
    return samples;
}

/// The record and its tracks' pointers, zeroed, and with `inBlock` the samples of every track behind them.
TrackGroupSampler* NewRecord(int32_t trackCount, int32_t sampleCount, bool inBlock) {
    if (!Require(trackCount >= 0 && sampleCount >= 0, LogOrigin::TrackGroup, "TrackCount >= 0 && SampleCount >= 0"))
        return nullptr;
    AggrAllocator aggr;
    SetAggrClearToZero(aggr);
    TrackGroupSampler* sampler;
    const auto record = AggrAllocPtr(aggr, sampler);
    for (const Part& part : kParts) AggrAllocOffsetPtr(aggr, record, part.tracks, trackCount);
    // The block's arrays are counted in 32 bits.
    const int64_t frames = inBlock ? int64_t{trackCount} * sampleCount : 0;
    if (!Require(9 * frames <= INT32_MAX, LogOrigin::TrackGroup, "9 * TrackCount * SampleCount <= INT32_MAX"))
        return nullptr;
    for (const Part& part : kParts) {
        AggrAllocOffsetArrayPtr(aggr, record, part.block, static_cast<int32_t>(part.dimension * frames));
    }
    if (!EndAggrAlloc(aggr)) return nullptr;
    sampler->TrackCount = trackCount;
    sampler->SampleCount = sampleCount;
    sampler->SingleBlock = inBlock;
    return sampler;
}

}  // namespace

TrackGroupSampler* NewTrackGroupSampler(int32_t trackCount, int32_t sampleCount) {
    TrackGroupSampler* sampler = NewRecord(trackCount, sampleCount, true);
    if (!sampler) return nullptr;
    for (const Part& part : kParts) {
        float* values = (sampler->*part.block).data();
        for (int32_t track = 0; track < trackCount; ++track, values += part.dimension * sampleCount) {
            (sampler->*part.tracks)[track] = values;
        }
    }
    return sampler;
}

TrackGroupSampler* NewTrackGroupSamplerSeparate(int32_t trackCount, int32_t sampleCount) {
    TrackGroupSampler* sampler = NewRecord(trackCount, sampleCount, false);
    if (!sampler) return nullptr;
    for (int32_t track = 0; track < trackCount; ++track) {
        for (const Part& part : kParts) {
            float*& samples = (sampler->*part.tracks)[track];
            samples = AllocateArray<float>(part.dimension * sampleCount);
            if (!samples) {
                FreeTrackGroupSampler(sampler);
                return nullptr;
            }
            std::fill_n(samples, part.dimension * sampleCount, 0.0f);
        }
    }
    return sampler;
}

void FreeTrackGroupSampler(TrackGroupSampler* sampler) {
    if (sampler && !sampler->SingleBlock) {
        for (int32_t track = 0; track < sampler->TrackCount; ++track) {
            for (const Part& part : kParts) FreeMemoryBlock((sampler->*part.tracks)[track]);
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
    const size_t sample = sampler.SampleIndex;
    std::copy_n(position, 3, sampler.TrackPositionSamples[trackIndex] + 3 * sample);
    std::copy_n(orientation, 4, sampler.TrackOrientationSamples[trackIndex] + 4 * sample);
    std::copy_n(scaleShear, 9, sampler.TrackScaleShearSamples[trackIndex] + 9 * sample);
}

}  // namespace sinew
