#pragma once

/// The spans that one playing animation's orientation curves are in, decoded. While the clock stays in a curve's span,
/// sampling it needs only the basis weights at the new time, the blend and the normalisation, worked out for four
/// curves at once; moving on to the next span decodes just the one control and knot that come in. A span at either end
/// of the knots keeps its window padded as EvaluateCurveAtT pads it, for the way of looping that it was padded for. A
/// curve of a format that is not kept here is sampled as EvaluateCurveAtT samples it, and every result is what
/// EvaluateCurveAtT gives, to the bit.
///
/// It belongs to one control binding, since each plays at its own time, and is made when the binding is, so that a
/// frame allocates nothing. The curves' records must not change while it is in use; a track that is rebound to another
/// curve is noticed and sampled afresh.

#include <cstdint>

#include "sinew/playback/sampling/track_sampling.h"

namespace sinew {

struct AnimationBinding;
struct SpanCache;

/// Null when none of the binding's tracks has an orientation worth keeping, or when memory runs out.
SpanCache* NewSpanCache(const AnimationBinding& binding);
void FreeSpanCache(SpanCache* cache);

/// Samples every kept orientation at the context's time.
void SampleSpanCache(SpanCache& cache, const AnimationBinding& binding, const TrackSampleContext& context);

/// For each of the binding's bones, what the last SampleSpanCache gave it, or null for a bone that it does not keep.
const float* const* GetCachedOrientations(const SpanCache& cache);

}  // namespace sinew
