#include "baker/snw/scene_check.h"

#include <algorithm>
#include <cmath>

namespace baker {
namespace {

constexpr size_t kMostBones = 256;
constexpr std::string_view kUsages[] = {"color", "diffusemap", "normalmap", "lightmap", "specularmap", "decalmap"};

bool IsNear(const Placement& a, const Placement& b) {
    return (a.position - b.position).Length() < 1e-3f && std::abs(a.orientation.Dot(b.orientation)) > 0.99999f;
}

bool IsFinite(const Placement& placement) {
    return std::isfinite(placement.position.LengthSquared() + placement.orientation.Dot(placement.orientation));
}

std::string SkeletonFault(const Skeleton& skeleton) {
    if (skeleton.name.empty()) return "it has no name";
    if (skeleton.bones.empty() || skeleton.bones.size() > kMostBones) return "it needs 1 to 256 bones";
    if (skeleton.bones[0].parent != kNoBone || !IsNear(skeleton.bones[0].rest, {})) {
        return "its first bone must be a root at the origin";
    }
    for (int i = 1; i < std::ssize(skeleton.bones); ++i) {
        const Bone& bone = skeleton.bones[i];
        if (skeleton.Find(bone.name) != i) return "two bones are called " + bone.name;
        if (bone.parent < 0 || bone.parent >= i) return bone.name + " does not come after its parent";
    }
    return {};
}

std::string MeshFault(const Mesh& mesh, const Skeleton& skeleton) {
    if (mesh.triangles.empty()) return "it has no triangles";
    for (const MeshTriangle& triangle : mesh.triangles) {
        if (std::ranges::max(triangle.corners) >= mesh.vertices.size()) return "a triangle names no vertex";
        if (triangle.material < 0 || triangle.material >= std::ssize(mesh.materials)) {
            return "a triangle names no material";
        }
    }
    for (const MeshVertex& vertex : mesh.vertices) {
        if (!std::isfinite(vertex.position.LengthSquared() + vertex.normal.LengthSquared())) {
            return "a vertex is not finite";
        }
        for (const Influence& influence : vertex.influences) {
            if (influence.bone < 0 || influence.bone >= std::ssize(skeleton.bones)) return "a vertex names no bone";
        }
    }
    for (const MeshMaterial& material : mesh.materials) {
        for (const MaterialMap& map : material.maps) {
            if (std::ranges::count(kUsages, map.usage) == 0) return "the game ignores maps of usage " + map.usage;
        }
    }
    return {};
}

std::string ClipFault(const Clip& clip) {
    if (std::string fault = SkeletonFault(clip.skeleton); !fault.empty()) return "its skeleton: " + fault;
    if (clip.frames.size() < 2 || !(clip.secondsPerFrame > 0)) return "it takes no time";
    for (const Pose& frame : clip.frames) {
        if (frame.size() != clip.skeleton.bones.size()) return "a frame does not place every bone";
        if (!std::ranges::all_of(frame, IsFinite)) return "a frame is not finite";
        if (!IsNear(frame[0], {})) return "it moves the root bone";
    }
    if (clip.loops && !std::ranges::equal(clip.frames.front(), clip.frames.back(), IsNear)) {
        return "it loops, but does not end as it begins";
    }
    return {};
}

}  // namespace

std::string FindFault(const Scene& scene) {
    std::string fault;
    for (const Model& model : scene.models) {
        if (!(fault = SkeletonFault(model.skeleton)).empty()) return "skeleton " + model.skeleton.name + ": " + fault;
        for (const Mesh& mesh : model.meshes) {
            if (!(fault = MeshFault(mesh, model.skeleton)).empty()) return "mesh " + mesh.name + ": " + fault;
        }
    }
    for (const Clip& clip : scene.clips) {
        if (!(fault = ClipFault(clip)).empty()) return "clip " + clip.name + ": " + fault;
    }
    return {};
}

}  // namespace baker
