#include "sinew/file/basis_conversion.h"

#include <cmath>
#include <cstring>

#include "sinew/core/log.h"
#include "sinew/curve/curve.h"
#include "sinew/file/file_info.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/math/similarity.h"
#include "sinew/mesh/mesh.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/tracks/track_basis.h"
#include "sinew/playback/tracks/track_group.h"
#include "sinew/skeleton/skeleton.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::Math;

/// The matrix whose columns are the three axes.
void FromColumns(float* result, const float* right, const float* up, const float* back) {
    for (int i = 0; i < 3; ++i) {
        result[3 * i] = right[i];
        result[3 * i + 1] = up[i];
        result[3 * i + 2] = back[i];
    }
}

void NormalizeRows(float* matrix) {
    for (int row = 0; row < 3; ++row) NormalizeOrZero3(matrix + 3 * row);
}

/// How a morph curve over each kind of vertex component changes.
enum class MorphCurveKind { Position, Covector, Vector, None };

MorphCurveKind KindOfMorphCurves(const char* name) {
    struct Entry {
        const char* name;
        MorphCurveKind kind;
    };
    static constexpr Entry kKinds[] = {
        {"VertexMorphCurvePosition", MorphCurveKind::Position},
        {"VertexMorphCurveNormal", MorphCurveKind::Covector},
        {"VertexMorphCurveTangentBinormalCross", MorphCurveKind::Covector},
        {"VertexMorphCurveTangent", MorphCurveKind::Vector},
        {"VertexMorphCurveBinormal", MorphCurveKind::Vector},
    };
    for (const Entry& entry : kKinds) {
        if (name && std::strcmp(name, entry.name) == 0) return entry.kind;
    }
    return MorphCurveKind::None;
}

void TransformMorphCurves(const sinew_vertex_data& vertexData, const float* affine, const float* linear,
                          const float* inverseLinear, float affineTolerance, float linearTolerance, uint32_t flags) {
    // Normals are covectors, which follow the inverse transpose; tangents follow the change itself.
    float covector[9], vector[9];
    MatrixTranspose3x3(covector, inverseLinear);
    MatrixCopy3x3(vector, linear);
    if (flags & RenormalizeNormals) {
        NormalizeRows(covector);
        NormalizeRows(vector);
    }
    for (const sinew_vertex_annotation_set& set : vertexData.VertexAnnotationSets) {
        const MorphCurveKind kind = KindOfMorphCurves(set.Name);
        if (kind == MorphCurveKind::None) continue;
        const VariantArray& annotations = set.VertexAnnotations;
        if (!Require(annotations.Count == 0 || DataTypesAreEqualWithNames(annotations.Type, Curve2Type), kOrigin,
                     "MorphCurveSet.VertexAnnotations are curves")) {
            continue;
        }
        auto* curves = static_cast<sinew_curve2*>(annotations.Items.Get());
        for (int32_t i = 0; i < annotations.Count; ++i) {
            sinew_curve2& curve = curves[i];
            if (CurveIsIdentity(curve)) continue;
            switch (kind) {
            case MorphCurveKind::Position:
                TransformCurve3(affine, linear, affineTolerance, linearTolerance, &curve);
                break;
            case MorphCurveKind::Covector:
                TransformCurve3(kZeroVector3, covector, affineTolerance, linearTolerance, &curve);
                break;
            default: TransformCurve3(kZeroVector3, vector, affineTolerance, linearTolerance, &curve); break;
            }
        }
    }
}

void TransformVertexData(sinew_vertex_data& vertexData, const float* affine, const float* linear,
                         const float* inverseLinear, bool renormalize, bool noTranslation) {
    TransformVertices(vertexData.Vertices.Count, vertexData.Vertices.Type, vertexData.Vertices.Items, affine, linear,
                      inverseLinear, renormalize, noTranslation);
}

void TransformPlacement(sinew_model& model, const float* affine, const float* linear, const float* inverseLinear) {
    SimilarityTransform(model.InitialPlacement, affine, linear, inverseLinear);
}

}  // namespace

bool ComputeBasisConversion(const sinew_file_info& fileInfo, float desiredUnitsPerMeter, const float* desiredOrigin3,
                            const float* desiredRight3, const float* desiredUp3, const float* desiredBack3,
                            float* affine3, float* linear3x3, float* inverseLinear3x3) {
    const sinew_art_tool_info* info = fileInfo.ArtToolInfo;
    if (!RequireNotNull(info, kOrigin, "FileInfo.ArtToolInfo")) return false;
    // A unit of 0 would make every matrix infinite.
    if (!Require(std::isfinite(info->UnitsPerMeter) && info->UnitsPerMeter != 0, kOrigin,
                 "FileInfo.ArtToolInfo->UnitsPerMeter is finite and not 0")) {
        return false;
    }
    float desired[9], source[9], sourceTransposed[9], linear[9], inverse[9];
    FromColumns(desired, desiredRight3, desiredUp3, desiredBack3);
    FromColumns(source, info->RightVector, info->UpVector, info->BackVector);
    MatrixTranspose3x3(sourceTransposed, source);
    MatrixMultiply3x3(linear, desired, sourceTransposed);
    MatrixScale3x3(linear, desiredUnitsPerMeter / info->UnitsPerMeter);
    if (!Require(MatrixInvert3x3(inverse, linear), kOrigin, "Linear3x3 is invertible")) return false;

    MatrixCopy3x3(linear3x3, linear);
    MatrixCopy3x3(inverseLinear3x3, inverse);
    VectorSubtract3(affine3, desiredOrigin3, info->Origin);
    return true;
}

void TransformSkeleton(sinew_skeleton& skeleton, const float* affine3, const float* linear3x3,
                       const float* inverseLinear3x3) {
    for (sinew_bone& bone : skeleton.Bones) {
        SimilarityTransform(bone.Transform, affine3, linear3x3, inverseLinear3x3);
        InPlaceSimilarityTransform4x3(affine3, linear3x3, inverseLinear3x3, bone.InverseWorldTransform);
    }
}

void TransformMesh(sinew_mesh& mesh, const float* affine3, const float* linear3x3, const float* inverseLinear3x3,
                   float affineTolerance, float linearTolerance, uint32_t flags) {
    const bool renormalize = (flags & RenormalizeNormals) != 0;
    if (sinew_vertex_data* primary = mesh.PrimaryVertexData) {
        TransformVertexData(*primary, affine3, linear3x3, inverseLinear3x3, renormalize, false);
        TransformMorphCurves(*primary, affine3, linear3x3, inverseLinear3x3, affineTolerance, linearTolerance, flags);
    }
    for (const sinew_morph_target& target : mesh.MorphTargets) {
        if (!target.VertexData) continue;
        // Deltas are differences: they neither move nor keep a length.
        const bool deltas = target.DataIsDeltas != 0;
        TransformVertexData(*target.VertexData, affine3, linear3x3, inverseLinear3x3, renormalize && !deltas, deltas);
    }
    if ((flags & ReorderTriangleIndices) && mesh.PrimaryTopology && MatrixDeterminant3x3(linear3x3) < 0) {
        InvertTriTopologyWinding(*mesh.PrimaryTopology);
    }
    for (sinew_bone_binding& binding : mesh.BoneBindings) {
        TransformBoundingBox(affine3, linear3x3, binding.OBBMin, binding.OBBMax);
    }
}

void TransformModel(sinew_model& model, const float* affine3, const float* linear3x3, const float* inverseLinear3x3,
                    float affineTolerance, float linearTolerance, uint32_t flags) {
    if (model.Skeleton) TransformSkeleton(*model.Skeleton, affine3, linear3x3, inverseLinear3x3);
    for (const sinew_model_mesh_binding& binding : model.MeshBindings) {
        if (binding.Mesh) {
            TransformMesh(*binding.Mesh, affine3, linear3x3, inverseLinear3x3, affineTolerance, linearTolerance, flags);
        }
    }
    TransformPlacement(model, affine3, linear3x3, inverseLinear3x3);
}

void TransformAnimation(sinew_animation& animation, const float* affine3, const float* linear3x3,
                        const float* inverseLinear3x3, float affineTolerance, float linearTolerance) {
    for (sinew_track_group* group : animation.TrackGroups) {
        if (group) {
            TransformTrackGroup(*group, affine3, linear3x3, inverseLinear3x3, affineTolerance, linearTolerance);
        }
    }
}

void TransformFile(sinew_file_info& fileInfo, const float* affine3, const float* linear3x3,
                   const float* inverseLinear3x3, float affineTolerance, float linearTolerance, uint32_t flags) {
    for (sinew_skeleton* skeleton : fileInfo.Skeletons) {
        if (skeleton) TransformSkeleton(*skeleton, affine3, linear3x3, inverseLinear3x3);
    }
    for (sinew_mesh* mesh : fileInfo.Meshes) {
        if (mesh) TransformMesh(*mesh, affine3, linear3x3, inverseLinear3x3, affineTolerance, linearTolerance, flags);
    }
    for (sinew_model* model : fileInfo.Models) {
        if (model) TransformPlacement(*model, affine3, linear3x3, inverseLinear3x3);
    }
    for (sinew_animation* animation : fileInfo.Animations) {
        if (animation) {
            TransformAnimation(*animation, affine3, linear3x3, inverseLinear3x3, affineTolerance, linearTolerance);
        }
    }
}

void ResortAllAnimationTrackGroups(sinew_animation& animation) {
    for (sinew_track_group* group : animation.TrackGroups) {
        if (group) ResortTrackGroup(*group);
    }
}

void ResortAllFileTrackGroups(sinew_file_info& fileInfo) {
    for (sinew_animation* animation : fileInfo.Animations) {
        if (animation) ResortAllAnimationTrackGroups(*animation);
    }
}

}  // namespace sinew
