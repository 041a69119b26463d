#pragma once

/// Moves what a file holds from the coordinate system of the art tool that made it into the one the application
/// wants: a change of basis x' = Linear x + Affine, applied in place to skeletons, meshes, models and animations.
/// Linear is row-major and multiplies column vectors.
///
/// Bone transforms are relative to their parents, yet each takes the affine part: the result is coherent only when
/// the two origins agree.

#include <cstdint>

namespace sinew {

struct sinew_animation;
struct sinew_file_info;
struct sinew_mesh;
struct sinew_model;
struct sinew_skeleton;

enum sinew_basis_conversion_flags : uint32_t {
    RenormalizeNormals = 1,      // Make directions unit length again after the change.
    ReorderTriangleIndices = 2,  // Reverse the winding when the change mirrors space.
};

/// False, with a report, when the file names no coordinate system, a bad unit, or axes that span no space.
bool ComputeBasisConversion(const sinew_file_info& fileInfo, float desiredUnitsPerMeter, const float* desiredOrigin3,
                            const float* desiredRight3, const float* desiredUp3, const float* desiredBack3,
                            float* affine3, float* linear3x3, float* inverseLinear3x3);

void TransformSkeleton(sinew_skeleton& skeleton, const float* affine3, const float* linear3x3,
                       const float* inverseLinear3x3);
void TransformMesh(sinew_mesh& mesh, const float* affine3, const float* linear3x3, const float* inverseLinear3x3,
                   float affineTolerance, float linearTolerance, uint32_t flags);
/// Its skeleton, its meshes and its placement.
void TransformModel(sinew_model& model, const float* affine3, const float* linear3x3, const float* inverseLinear3x3,
                    float affineTolerance, float linearTolerance, uint32_t flags);
void TransformAnimation(sinew_animation& animation, const float* affine3, const float* linear3x3,
                        const float* inverseLinear3x3, float affineTolerance, float linearTolerance);
/// Each skeleton and mesh once, through the file's lists; vertex data and topologies that no mesh uses stay as
/// they are.
void TransformFile(sinew_file_info& fileInfo, const float* affine3, const float* linear3x3,
                   const float* inverseLinear3x3, float affineTolerance, float linearTolerance, uint32_t flags);

/// A change of basis can leave tracks out of order.
void ResortAllAnimationTrackGroups(sinew_animation& animation);
void ResortAllFileTrackGroups(sinew_file_info& fileInfo);

}  // namespace sinew
