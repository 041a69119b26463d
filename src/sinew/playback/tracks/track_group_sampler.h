#pragma once

/// Room for the raw samples of a track group, frame by frame, on their way to being compressed. The caller frees it.
/// An index out of range is logged, and gives null or stores nothing.

#include <cstdint>

#include "sinew/core/ptr.h"

namespace sinew {

struct TrackGroupSampler {
    bool SingleBlock;
    int32_t TrackCount;
    int32_t SampleCount;
    int32_t SampleIndex;              // The frame that is being stored.
    float** TrackPositionSamples;     // For each track, three floats a sample.
    float** TrackOrientationSamples;  // Four.
    float** TrackScaleShearSamples;   // Nine.
    // In the single-block form, what the tracks' pointers point into, track after track. Empty otherwise.
    Array<float> PositionSamples;
    Array<float> OrientationSamples;
    Array<float> ScaleShearSamples;
};

/// The second makes many small allocations in place of one large one. Null when memory runs out.
TrackGroupSampler* NewTrackGroupSampler(int32_t trackCount, int32_t sampleCount);
TrackGroupSampler* NewTrackGroupSamplerSeparate(int32_t trackCount, int32_t sampleCount);
void FreeTrackGroupSampler(TrackGroupSampler* sampler);

/// Three, four and nine floats for each sample.
float* GetSampledTrackPositions(const TrackGroupSampler& sampler, int32_t trackIndex);
float* GetSampledTrackOrientations(const TrackGroupSampler& sampler, int32_t trackIndex);
float* GetSampledTrackScaleShears(const TrackGroupSampler& sampler, int32_t trackIndex);

void StoreTransformSample(TrackGroupSampler& sampler, int32_t trackIndex, const float* position,
                          const float* orientation, const float* scaleShear);
inline void AdvanceSampleIndex(TrackGroupSampler& sampler) {
    ++sampler.SampleIndex;
}

}  // namespace sinew
