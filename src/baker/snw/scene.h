#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/math/quaternion.h"
#include "engine/foundation/math/vector.h"

/// What goes into a .snw file, as plain values in the engine's conventions: metres, +Y up, clockwise front faces.
namespace baker {

using orvandel::Quaternion;
using orvandel::Vector2;
using orvandel::Vector3;
using orvandel::Vector4;

/// A rotation followed by a move.
struct Placement {
    Vector3 position;
    Quaternion orientation;

    Vector3 Apply(const Vector3& point) const { return position + orientation.Rotate(point); }
    Placement operator*(const Placement& inner) const {
        return {Apply(inner.position), orientation * inner.orientation};
    }
    Placement Inverted() const;
};

/// A placement for each bone of a skeleton.
using Pose = std::vector<Placement>;

inline constexpr int kNoBone = -1;

struct Bone {
    std::string name;
    int parent = kNoBone;
    Placement rest;  ///< Relative to the parent.
};

/// Parents come before their children. Bone 0 is the only root, and stays at the origin: playback discards its motion.
struct Skeleton {
    std::string name;  ///< Also the name of its model, by which clips find it.
    std::vector<Bone> bones;

    /// `kNoBone` if there is none.
    int Find(std::string_view boneName) const;
    Pose RestPose() const;
    /// From placements relative to the parents to placements in the model.
    Pose ToWorld(const Pose& local) const;
};

struct Influence {
    int bone = 0;  ///< In the model's skeleton.
    float weight = 0;
};

struct MeshVertex {
    Vector3 position;  ///< In the model at rest, whatever moves it.
    Vector3 normal;
    Vector2 uv;
    Vector2 lightmapUv;
    Vector4 color{1, 1, 1, 1};
    std::array<Influence, 4> influences{};  ///< Without any weight the vertex follows bone 0.
};

struct MeshTriangle {
    std::array<uint32_t, 3> corners{};
    int material = 0;
};

struct MaterialMap {
    std::string usage;    ///< "color", "diffusemap", "normalmap", "lightmap", "specularmap" or "decalmap".
    std::string texture;  ///< A file name, such as "floor.tga".
};

struct MeshMaterial {
    std::string name;
    std::vector<MaterialMap> maps;
};

/// A mesh that follows a single bone is stored rigid, and any other skinned.
struct Mesh {
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<MeshTriangle> triangles;
    std::vector<MeshMaterial> materials;
    bool hasLightmapUvs = false;
    bool hasColors = false;
};

struct Model {
    Skeleton skeleton;
    std::vector<Mesh> meshes;
};

/// Motion as evenly spaced poses. Quick motion needs 60 of them a second to be kept exactly.
struct Clip {
    std::string name;
    Skeleton skeleton;
    float secondsPerFrame = 1.0f / 60;
    std::vector<Pose> frames;  ///< Relative to the parents; at least two.
    bool loops = false;        ///< The last frame then repeats the first.
    float toleranceMetres = 0.0003f;
    float toleranceDegrees = 0.05f;
};

struct Scene {
    std::vector<Model> models;
    std::vector<Clip> clips;
};

}  // namespace baker
