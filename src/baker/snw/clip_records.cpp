#include "baker/snw/clip_records.h"

#include <span>

#include "sinew/sinew.h"

namespace baker {
namespace {

using namespace sinew;

using OwnedCurve = std::unique_ptr<sinew_curve2, decltype(&FreeCurve)>;
using OwnedSolver = std::unique_ptr<BSplineSolver, decltype(&DeallocateBSplineSolver)>;

/// How a channel is fitted. Spans shorter than three frames are never split, so motion that turns within a few frames
/// needs a higher degree or knots seeded where it bends.
struct Fitting {
    int32_t degree;
    bool seedWhereItBends;
};

/// Tried in order until one keeps to the tolerance. A cubic follows smooth motion with the fewest knots and a quadratic
/// catches some turns that it misses; a line with a knot wherever the motion bends keeps the rest, frame by frame, in
/// the same small format. Higher degrees are fitted without wrapping round, but played with it, so loops take lines.
constexpr Fitting kSmoothFittings[] = {{3, false}, {2, false}, {1, true}};
constexpr Fitting kLoopFittings[] = {{1, false}, {1, true}};
constexpr int32_t kHighestDegree = 3;

/// The position or the orientation of a bone over time, and the ways in which it may be stored.
struct Channel {
    int32_t dimension;
    CurveFormat moving;
    CurveFormat constant;
    uint32_t solverFlags;
    float tolerance;
    std::vector<float> samples = {};
};

OwnedCurve KeepEverySample(const Channel& channel, const Clip& clip) {
    std::vector<float> knots;
    for (size_t i = 0; i < clip.frames.size(); ++i) knots.push_back(static_cast<float>(i) * clip.secondsPerFrame);
    return {BuildCurve(GetCurveFormatType(CurveFormat::DaK32fC32f), 1, channel.dimension,
                       static_cast<int32_t>(knots.size()), knots.data(), channel.samples.data()),
            FreeCurve};
}

OwnedCurve Compress(BSplineSolver* solver, const Channel& channel, const Clip& clip) {
    const TypeDefinition* const moving = GetCurveFormatType(channel.moving);
    using Fittings = std::span<const Fitting>;
    const Fittings fittings = clip.loops ? Fittings(kLoopFittings) : Fittings(kSmoothFittings);
    for (const Fitting& fitting : fittings) {
        const CurveCompressionParams params = {
            .Degree = fitting.degree,
            .AllowConstantCurves = true,
            .ErrorTolerance = channel.tolerance,
            .C1Threshold = 0,  // Any bend at all.
            .PossibleCompressionTypes = &moving,
            .PossibleCompressionTypeCount = 1,
            .ConstantCompressionType = GetCurveFormatType(channel.constant),
        };
        const uint32_t flags = channel.solverFlags | SolverPinEnds |
                               (clip.loops ? 0u : uint32_t{SolverExtraStartKnots}) |
                               (fitting.seedWhereItBends ? uint32_t{SolverAllowC1Splitting} : 0u);
        bool achieved = false;
        OwnedCurve curve(CompressCurve(solver, flags, params, channel.samples.data(), channel.dimension,
                                       static_cast<int32_t>(clip.frames.size()), clip.secondsPerFrame, &achieved),
                         FreeCurve);
        if (curve && achieved) return curve;
    }
    return KeepEverySample(channel, clip);
}

void AddTrack(TrackGroupBuilder& group, BSplineSolver* solver, const Clip& clip, size_t bone) {
    Channel position = {3, CurveFormat::D3K16uC16u, CurveFormat::D3Constant32f, 0, clip.toleranceMetres};
    Channel orientation = {4, CurveFormat::D4nK16uC15u, CurveFormat::D4Constant32f, SolverEvaluateAsQuaternions,
                           GetOrientationToleranceFromDegrees(clip.toleranceDegrees)};
    for (const Pose& frame : clip.frames) {
        for (const float value : ToSinew(frame[bone].position)) position.samples.push_back(value);
        for (const float value : ToSinew(frame[bone].orientation.Normalized())) orientation.samples.push_back(value);
    }
    EnsureQuaternionContinuity(static_cast<int32_t>(clip.frames.size()), orientation.samples.data());

    BeginTransformTrack(group, clip.skeleton.bones[bone].name.c_str(), 0);
    SetTransformTrackPositionCurve(group, *Compress(solver, position, clip));
    SetTransformTrackOrientationCurve(group, *Compress(solver, orientation, clip));
    EndTransformTrack(group);
}

}  // namespace

sinew_animation* BuildAnimationRecord(RecordStore& store, const Clip& clip) {
    const auto frameCount = static_cast<int32_t>(clip.frames.size());
    const OwnedSolver solver(AllocateBSplineSolver(kHighestDegree, frameCount, 4), DeallocateBSplineSolver);
    TrackGroupBuilder* builder = BeginTrackGroup(clip.skeleton.name.c_str(), 0, 0, 0, false);
    for (size_t bone = 0; bone < clip.skeleton.bones.size(); ++bone) AddTrack(*builder, solver.get(), clip, bone);
    sinew_track_group* group = store.Adopt(EndTrackGroup(builder));
    if (!group) return nullptr;

    auto& record = store.New<sinew_animation>();
    record.Name = clip.name.c_str();
    record.Duration = static_cast<float>(frameCount - 1) * clip.secondsPerFrame;
    record.TimeStep = clip.secondsPerFrame;
    record.Oversampling = 1;
    record.TrackGroups = store.Keep<Ptr<sinew_track_group>>({group});
    return &record;
}

}  // namespace baker
