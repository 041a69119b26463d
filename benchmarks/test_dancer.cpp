#include "test_dancer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "baker/snw/clip_records.h"
#include "baker/snw/model_records.h"
#include "sinew/sinew.h"

namespace bench {
namespace {

using baker::Placement;
using baker::Quaternion;
using baker::Vector3;

struct BoneShape {
    std::string name;
    std::string parent;  // Empty for the root.
    Vector3 offset;      // From the parent, in metres.
};

/// Twenty-four bones of trunk, head, hair and legs; the arms and fingers are added for each side.
const BoneShape kTrunk[] = {
    {"pelvis", "", {0, 1.0f, 0}},
    {"spine1", "pelvis", {0, 0.1f, 0}},
    {"spine2", "spine1", {0, 0.12f, 0}},
    {"chest", "spine2", {0, 0.14f, 0}},
    {"neck", "chest", {0, 0.16f, 0}},
    {"head", "neck", {0, 0.1f, 0}},
    {"jaw", "head", {0, 0.02f, 0.06f}},
    {"eye_l", "head", {-0.03f, 0.08f, 0.08f}},
    {"eye_r", "head", {0.03f, 0.08f, 0.08f}},
    {"hair1", "head", {0, 0.12f, -0.08f}},
    {"hair2", "hair1", {0, -0.06f, -0.04f}},
    {"hair3", "hair2", {0, -0.06f, -0.02f}},
    {"hair4", "hair3", {0, -0.06f, -0.01f}},
    {"hair5", "hair4", {0, -0.06f, 0}},
    {"thigh_l", "pelvis", {-0.1f, -0.05f, 0}},
    {"thigh_twist_l", "thigh_l", {0, -0.2f, 0}},
    {"calf_l", "thigh_l", {0, -0.42f, 0}},
    {"foot_l", "calf_l", {0, -0.42f, 0}},
    {"toe_l", "foot_l", {0, -0.06f, 0.12f}},
    {"thigh_r", "pelvis", {0.1f, -0.05f, 0}},
    {"thigh_twist_r", "thigh_r", {0, -0.2f, 0}},
    {"calf_r", "thigh_r", {0, -0.42f, 0}},
    {"foot_r", "calf_r", {0, -0.42f, 0}},
    {"toe_r", "foot_r", {0, -0.06f, 0.12f}},
};

/// Clavicle, upper arm and its twist, forearm, hand, and three joints of each of five fingers: 20 bones a side.
void AddArm(std::vector<BoneShape>& shapes, const std::string& side, float sign) {
    const std::string clavicle = "clavicle_" + side, upper = "upperarm_" + side, twist = "upperarm_twist_" + side,
                      fore = "forearm_" + side, hand = "hand_" + side;
    shapes.push_back({clavicle, "chest", {sign * 0.04f, 0.12f, 0}});
    shapes.push_back({upper, clavicle, {sign * 0.14f, 0, 0}});
    shapes.push_back({twist, upper, {sign * 0.14f, 0, 0}});
    shapes.push_back({fore, upper, {sign * 0.28f, 0, 0}});
    shapes.push_back({hand, fore, {sign * 0.25f, 0, 0}});
    const char* fingers[] = {"thumb", "index", "middle", "ring", "pinky"};
    for (int f = 0; f < 5; ++f) {
        std::string parent = hand;
        for (int joint = 1; joint <= 3; ++joint) {
            const std::string bone = fingers[f] + std::to_string(joint) + "_" + side;
            const Vector3 offset =
                joint == 1 ? Vector3{sign * 0.08f, 0, 0.04f - 0.02f * f} : Vector3{sign * 0.03f, 0, 0};
            shapes.push_back({bone, parent, offset});
            parent = bone;
        }
    }
}

baker::Skeleton MakeSkeleton() {
    std::vector<BoneShape> shapes(std::begin(kTrunk), std::end(kTrunk));
    AddArm(shapes, "l", -1);
    AddArm(shapes, "r", 1);

    baker::Skeleton skeleton{.name = "benchdancer"};
    for (const BoneShape& shape : shapes) {
        const int parent = shape.parent.empty() ? baker::kNoBone : skeleton.Find(shape.parent);
        skeleton.bones.push_back({shape.name, parent, {shape.offset, Quaternion(1, 0, 0, 0)}});
    }
    if (skeleton.bones.size() != kBoneCount) std::abort();
    return skeleton;
}

/// Three turns a bone, about the three axes, each with its own amplitude, frequency and phase.
struct Wave {
    float amplitude, hertz, phase;
    float At(float t) const { return amplitude * std::sin(2 * static_cast<float>(M_PI) * hertz * t + phase); }
};

baker::Clip MakeClip(const baker::Skeleton& skeleton) {
    std::minstd_rand random(27);
    const auto between = [&](float low, float high) {
        return low + (high - low) * static_cast<float>(random() % 10'000) / 9'999.0f;
    };
    std::vector<std::array<Wave, 3>> waves(kBoneCount);
    for (auto& bone : waves) {
        for (Wave& wave : bone) wave = {between(0.1f, 0.5f), between(0.25f, 2), between(0, 6.28f)};
    }

    baker::Clip clip{.name = "benchclip", .skeleton = skeleton, .secondsPerFrame = 1 / kKeysPerSecond};
    const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int frame = 0; frame < kKeyCount; ++frame) {
        const float t = static_cast<float>(frame) / kKeysPerSecond;
        baker::Pose pose = skeleton.RestPose();
        for (int bone = 0; bone < kBoneCount; ++bone) {
            Quaternion turn(1, 0, 0, 0);
            for (int axis = 0; axis < 3; ++axis) turn = turn * Quaternion(axes[axis], waves[bone][axis].At(t));
            pose[bone].orientation = turn;
        }
        pose[0].position = pose[0].position + Vector3{0.3f * std::sin(0.7f * t), 0.05f * std::sin(4.0f * t),
                                                      0.2f * std::sin(1.3f * t + 1)};
        clip.frames.push_back(std::move(pose));
    }
    return clip;
}

/// Each vertex hangs near one bone and takes four weights from it, its parent and two neighbours.
baker::Mesh MakeSkin(const baker::Skeleton& skeleton) {
    std::minstd_rand random(64);
    const auto unit = [&] { return static_cast<float>(random() % 2001) / 1000.0f - 1; };
    const baker::Pose world = skeleton.ToWorld(skeleton.RestPose());
    baker::Mesh mesh{.name = "benchskin", .materials = {{.name = "skin"}}};
    for (int i = 0; i < kVertexCount; ++i) {
        const int bone = i % kBoneCount;
        baker::MeshVertex vertex;
        vertex.position = world[bone].position + Vector3{unit(), unit(), unit()} * 0.05f;
        vertex.normal = Vector3{unit(), unit(), unit() + 2}.Normalized();
        vertex.uv = {0.5f + 0.5f * unit(), 0.5f + 0.5f * unit()};
        const int parent = std::max(skeleton.bones[bone].parent, 0);
        const int others[] = {bone, parent, (bone + 7) % kBoneCount, (bone + 19) % kBoneCount};
        const float weights[] = {0.55f, 0.25f, 0.12f, 0.08f};
        for (int slot = 0; slot < 4; ++slot) vertex.influences[slot] = {others[slot], weights[slot]};
        mesh.vertices.push_back(vertex);
    }
    for (uint32_t i = 0; i + 2 < kVertexCount; i += 3) mesh.triangles.push_back({{i, i + 1, i + 2}});
    return mesh;
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "The benchmark dancer could not be built: %s\n", what);
    std::exit(1);
}

}  // namespace

TestDancer::TestDancer() : clip(MakeClip(MakeSkeleton())) {
    source.skeleton = clip.skeleton;
    source.meshes.push_back(MakeSkin(clip.skeleton));
    model = baker::BuildModelRecord(store, source);
    animation = baker::BuildAnimationRecord(store, clip);
    Require(model && animation, "the baker refused it");

    // The skeleton builder may put the bones in another order; the plain keys follow it.
    const sinew::sinew_skeleton& skeleton = *model->Skeleton;
    std::vector<int> fromSource(kBoneCount);
    for (int i = 0; i < kBoneCount; ++i) {
        int32_t index = -1;
        Require(sinew::FindBoneByName(&skeleton, clip.skeleton.bones[i].name.c_str(), index), "a bone is missing");
        fromSource[i] = index;
    }
    parents.resize(kBoneCount);
    for (int i = 0; i < kBoneCount; ++i) parents[i] = skeleton.Bones[i].ParentIndex;
    keys.resize(size_t{kKeyCount} * kBoneCount);
    for (int frame = 0; frame < kKeyCount; ++frame) {
        for (int i = 0; i < kBoneCount; ++i) {
            const Placement& local = clip.frames[frame][i];
            const auto position = baker::ToSinew(local.position);
            const auto orientation = baker::ToSinew(local.orientation);
            RawKey& key = keys[size_t{kBoneCount} * frame + fromSource[i]];
            std::copy(position.begin(), position.end(), key.position);
            std::copy(orientation.begin(), orientation.end(), key.orientation);
        }
    }
}

double TestDancer::CompressedFraction() const {
    double bytes = 0;
    for (const sinew::sinew_transform_track& track : animation->TrackGroups[0]->TransformTracks) {
        bytes += sizeof track;
        for (const sinew::sinew_curve2* curve :
             {&track.PositionCurve, &track.OrientationCurve, &track.ScaleShearCurve}) {
            if (!curve->CurveData.Object) continue;
            bytes += sinew::GetResultingCurveSizeOfCopy(*curve) - sizeof(sinew::sinew_curve2);
        }
    }
    return bytes / (40.0 * kBoneCount * kKeyCount);
}

double TestDancer::LargestJointError() const {
    Player player;
    const sinew::sinew_skeleton& skeleton = *model->Skeleton;
    double largest = 0;
    for (int frame = 0; frame < kKeyCount; ++frame) {
        const sinew::sinew_world_pose& pose = player.Pose(static_cast<float>(frame) / kKeysPerSecond);
        const baker::Pose world = clip.skeleton.ToWorld(clip.frames[frame]);
        for (int i = 0; i < kBoneCount; ++i) {
            int32_t index = -1;
            sinew::FindBoneByName(&skeleton, clip.skeleton.bones[i].name.c_str(), index);
            const float* joint = pose.World(index) + 12;
            const Vector3 expected = world[i].position;
            largest = std::max(largest, std::hypot(double{joint[0]} - expected.x, double{joint[1]} - expected.y,
                                                   double{joint[2]} - expected.z));
        }
    }
    return largest;
}

Player::Player()
    : instance(sinew::InstantiateModel(GetTestDancer().Model())),
      control(sinew::StartAnimationOnInstance(0, GetTestDancer().Animation(), *instance)),
      scratch(sinew::NewLocalPose(kBoneCount)),
      pose(sinew::NewWorldPose(kBoneCount)) {}

Player::~Player() {
    sinew::FreeWorldPose(pose);
    sinew::FreeLocalPose(scratch);
    sinew::FreeControl(control);
    sinew::FreeModelInstance(instance);
}

const sinew::sinew_world_pose& Player::Pose(float t) {
    sinew::SetModelClock(*instance, t);
    sinew::SampleModelAnimationsAccelerated(*instance, kBoneCount, nullptr, scratch, *pose);
    return *pose;
}

const TestDancer& GetTestDancer() {
    static const TestDancer dancer;
    return dancer;
}

}  // namespace bench
