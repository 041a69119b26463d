#include "sinew/mesh/builder/tangent_frames.h"

#include <utility>

#include "sinew/math/vector.h"
#include "sinew/mesh/builder/mesh_builder_state.h"
#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Exporter;

using Direction = float (TangentFrame::*)[3];
constexpr Direction kDirections[] = {&TangentFrame::Tangent, &TangentFrame::Binormal,
                                     &TangentFrame::TangentBinormalCross};

struct SurfacePoint {
    float position[3], normal[3], uv[2];
};
static_assert(Describes<SurfacePoint>(layout::PNUV2));

SurfacePoint ReadPoint(const MeshDraft& draft, int32_t vertex) {
    SurfacePoint point;
    ConvertSingleObject(draft.vertexType, draft.Data(vertex), layout::PNUV2, &point);
    return point;
}

void Normalize(TangentFrame& frame) {
    for (Direction direction : kDirections) NormalizeOrZero3(frame.*direction);
}

float Handedness(const TangentFrame& frame) {
    float cross[3];
    VectorCrossProduct3(cross, frame.Tangent, frame.Binormal);
    return VectorInnerProduct3(frame.TangentBinormalCross, cross);
}

bool HandednessAgrees(const TangentFrame& a, const TangentFrame& b) {
    const float ofA = Handedness(a), ofB = Handedness(b);
    return ofA == 0 || ofB == 0 || (ofA > 0) == (ofB > 0);
}

/// A sum that is still zero agrees with anything.
bool DirectionAgrees(const float* sum, const float* unit, float tolerance) {
    const float length = VectorLength3(sum);
    return length == 0 || VectorInnerProduct3(sum, unit) / length > tolerance;
}

/// The tangent's sign is the opposite of the usual one. Orthonormalize then turns the binormal round to match.
TangentFrame TriangleFrame(const SurfacePoint& a, const SurfacePoint& b, const SurfacePoint& c) {
    float e1[3], e2[3];
    VectorSubtract3(e1, b.position, a.position);
    VectorSubtract3(e2, c.position, a.position);
    const float ds1 = b.uv[0] - a.uv[0], dt1 = b.uv[1] - a.uv[1];
    const float ds2 = c.uv[0] - a.uv[0], dt2 = c.uv[1] - a.uv[1];

    TangentFrame frame{};
    const float determinant = dt2 * ds1 - ds2 * dt1;
    if (std::isnormal(determinant)) {
        ScaleVectorPlusScaleVector3(frame.Tangent, dt1 / determinant, e2, -dt2 / determinant, e1);
        ScaleVectorPlusScaleVector3(frame.Binormal, ds1 / determinant, e2, -ds2 / determinant, e1);
    }
    VectorCrossProduct3(frame.TangentBinormalCross, e1, e2);
    Normalize(frame);
    return frame;
}

/// Keeps the normal, and reverses the handedness.
void Orthonormalize(TangentFrame& frame) {
    const float* normal = frame.TangentBinormalCross;
    if (Handedness(frame) < 0) {
        VectorCrossProduct3(frame.Binormal, normal, frame.Tangent);
        VectorCrossProduct3(frame.Tangent, frame.Binormal, normal);
    } else {
        VectorCrossProduct3(frame.Binormal, frame.Tangent, normal);
        VectorCrossProduct3(frame.Tangent, normal, frame.Binormal);
    }
    Normalize(frame);
}

TangentFrame& FrameOf(const StackAllocator& stack, int32_t index) {
    return *static_cast<TangentFrame*>(GetStackUnit(stack, index));
}

bool PushFrames(StackAllocator& stack, int32_t count) {
    constexpr TangentFrame kZero{};
    return count == 0 || MultipleNewStackUnits(stack, count, nullptr, &kZero);
}

class TangentSpace {
public:
    explicit TangentSpace(MeshBuilder& builder)
        : draft(builder.draft),
          settings(builder.tangentSettings),
          triangleFrames(builder.triangleTangentStack),
          frames(builder.vertexTangentStack) {}

    bool Build() && {
        if (!Require(GetStackUnitCount(frames) == 0, kOrigin, "GetStackUnitCount(Builder.VertexTangentStack) == 0") ||
            !Require(GetStackUnitCount(triangleFrames) == 0, kOrigin,
                     "GetStackUnitCount(Builder.TriangleTangentStack) == 0")) {
            return false;
        }
        if (!PushFrames(triangleFrames, draft.TriangleCount()) || !PushFrames(frames, draft.VertexCount())) {
            return Fail();
        }
        for (int32_t triangle = 0; triangle < draft.TriangleCount(); ++triangle) {
            const auto point = [&](int corner) { return ReadPoint(draft, draft.corners[3 * triangle + corner]); };
            FrameOf(triangleFrames, triangle) = TriangleFrame(point(0), point(1), point(2));
        }
        for (int32_t corner = 0; corner < 3 * draft.TriangleCount(); ++corner) {
            if (!AddToCorner(corner, FrameOf(triangleFrames, corner / 3))) return Fail();
        }
        if (!points.Reserve(draft.vertices.size()) || !sums.Reserve(draft.vertices.size())) return Fail();
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex)
            (void)points.PushBack(ReadPoint(draft, vertex));

        CopyNormalsToTangentFrames();
        NormalizeTangentFrames();
        MergeCoincidentFrames();
        NormalizeTangentFrames();
        CopyNormalsToTangentFrames();
        OrthonormalizeTangentFrames();
        return true;
    }

private:
    static bool Fail() {
        LogError(kOrigin, "Unable to allocate the appropriate number of tangent frames");
        return false;
    }

    TangentFrame& Frame(int32_t vertex) const { return FrameOf(frames, vertex); }

    bool AddToCorner(int32_t corner, const TangentFrame& frame) {
        const int32_t vertex = draft.corners[corner];
        int32_t chosen = draft.FindInRing(vertex, [&](int32_t other) {
            return std::memcmp(draft.Data(other), draft.Data(vertex), draft.vertexSize) == 0 &&
                   HandednessAgrees(Frame(other), frame);
        });
        if (chosen < 0) chosen = vertex;
        if (settings.SplitOnTangentMismatch && !Accepts(Frame(chosen), frame)) {
            if (!NewStackUnit(frames)) return false;
            chosen = draft.CloneVertex(vertex);
            if (chosen < 0) {
                PopStackUnits(frames, 1);
                return false;
            }
            Frame(chosen) = {};
        }
        if (chosen != vertex) Redirect(corner, chosen);
        for (Direction direction : kDirections) ScaleVectorAdd3(Frame(chosen).*direction, 1, frame.*direction);
        return true;
    }

    bool Accepts(const TangentFrame& sum, const TangentFrame& frame) const {
        return HandednessAgrees(sum, frame) &&
               DirectionAgrees(sum.Tangent, frame.Tangent, settings.TangentMergingTolerance) &&
               DirectionAgrees(sum.Binormal, frame.Binormal, settings.TangentMergingTolerance);
    }

    void Redirect(int32_t corner, int32_t newVertex) {
        const int32_t oldVertex = std::exchange(draft.corners[corner], newVertex);
        const int32_t triangle = corner / 3;
        draft.vertices[newVertex].triangle = triangle;
        if (draft.vertices[oldVertex].triangle != triangle) return;
        const auto user = std::ranges::find(draft.corners, oldVertex);
        draft.vertices[oldVertex].triangle = user == draft.corners.end()
                                                 ? MeshDraft::kNoTriangle
                                                 : static_cast<int32_t>(user - draft.corners.begin()) / 3;
    }

    void NormalizeTangentFrames() {
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) Normalize(Frame(vertex));
    }

    void OrthonormalizeTangentFrames() {
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) Orthonormalize(Frame(vertex));
    }

    void CopyNormalsToTangentFrames() {
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) {
            VectorCopy3(Frame(vertex).TangentBinormalCross, points[vertex].normal);
        }
    }

    bool ShouldMerge(int32_t a, int32_t b) const {
        constexpr float kSamePlace = 0.00001f;
        const auto isAligned = [&](Direction direction) {
            return std::abs(VectorInnerProduct3(Frame(a).*direction, Frame(b).*direction)) >
                   settings.TangentMergingTolerance;
        };
        return AreClose(3, points[a].position, points[b].position, kSamePlace) && isAligned(&TangentFrame::Tangent) &&
               isAligned(&TangentFrame::Binormal);
    }

    /// Smooths the frames across seams, mirrored ones included.
    void MergeCoincidentFrames() {
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) (void)sums.PushBack(Frame(vertex));
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) {
            for (int32_t other = draft.vertices[vertex].nextInRing; other != vertex;
                 other = draft.vertices[other].nextInRing) {
                if (!ShouldMerge(vertex, other)) continue;
                for (Direction direction : kDirections) {
                    float* sum = sums[vertex].*direction;
                    const float* term = Frame(other).*direction;
                    ScaleVectorAdd3(sum, VectorInnerProduct3(sum, term) < 0 ? -1 : 1, term);
                }
            }
        }
        for (int32_t vertex = 0; vertex < draft.VertexCount(); ++vertex) Frame(vertex) = sums[vertex];
    }

    MeshDraft& draft;
    const TangentSettings& settings;
    StackAllocator& triangleFrames;
    StackAllocator& frames;
    GrowingArray<SurfacePoint> points;
    GrowingArray<TangentFrame> sums;
};

}  // namespace

bool BuildTangentSpace(MeshBuilder& builder) {
    return TangentSpace(builder).Build();
}

}  // namespace sinew
