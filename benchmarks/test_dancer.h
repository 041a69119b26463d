#pragma once

/// The dancer that the animation benchmarks play: 64 bones in a humanoid tree, a ten-second clip keyed at 30 Hz in
/// which every bone turns by three sines (and the root also moves), and a 10,000-vertex skin with four weights a
/// vertex. The clip and the mesh are built by the baker's own routines, so what is timed is what the game loads.

#include <vector>

#include "baker/snw/record_store.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/animation.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/skeleton/local_pose.h"
#include "sinew/skeleton/world_pose.h"

namespace bench {

inline constexpr int kBoneCount = 64;
inline constexpr int kVertexCount = 10'000;
inline constexpr float kKeysPerSecond = 30;
inline constexpr float kClipSeconds = 10;
inline constexpr int kKeyCount = static_cast<int>(kClipSeconds * kKeysPerSecond) + 1;

/// A key as the plain loop stores it, in Sinew's conventions: quaternions are (x, y, z, w).
struct RawKey {
    float position[3];
    float orientation[4];
};

class TestDancer {
public:
    TestDancer();
    TestDancer(const TestDancer&) = delete;
    TestDancer& operator=(const TestDancer&) = delete;

    const baker::Clip& Clip() const { return clip; }
    const sinew::sinew_model& Model() const { return *model; }
    const sinew::sinew_animation& Animation() const { return *animation; }

    /// Parents by the compressed skeleton's numbering, which is also the order of `Keys`.
    const std::vector<int>& Parents() const { return parents; }
    /// kKeyCount rows of kBoneCount keys, relative to the parent.
    const std::vector<RawKey>& Keys() const { return keys; }

    /// Bytes of the compressed curves, against 40 bytes a bone and key for raw position, orientation and scale.
    double CompressedFraction() const;

    /// The greatest distance, in metres, between a joint of the compressed clip and that of the raw keys, at every key.
    double LargestJointError() const;

private:
    baker::Clip clip;
    baker::Model source;
    baker::RecordStore store;
    sinew::sinew_model* model = nullptr;
    sinew::sinew_animation* animation = nullptr;
    std::vector<int> parents;
    std::vector<RawKey> keys;
};

/// The dancer's instance with the clip playing on it, posed the way the game's animation sampler does.
class Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    /// World matrices, then a composite (skinning) matrix for each bone.
    const sinew::sinew_world_pose& Pose(float t);

private:
    sinew::sinew_model_instance* instance;
    sinew::sinew_control* control;
    sinew::sinew_local_pose* scratch;
    sinew::sinew_world_pose* pose;
};

/// Built once, on first use.
const TestDancer& GetTestDancer();

}  // namespace bench
