#pragma once

#include <array>

#include "game/stage/models/animated_model.h"

namespace tavrolo {

/// Leaves star-power particles along the paths of a dancer's hands and feet.
class LimbTrails {
public:
    static constexpr int kSystemCount = 2;

    struct Style {
        /// Where the tip of a limb lies: 0 at the knee or elbow, 1 at the ankle or wrist.
        float footBoneWeight = 1;
        float armBoneWeight = 1;
        /// Seconds for each particle of each system; one that is not positive emits nothing.
        std::array<float, kSystemCount> intervals{};
        /// Spawns one particle at a point in the world.
        Delegate<void, int, const Vector3&> emit;
    };

    /// A limb whose bones the skeleton lacks leaves no trail.
    void FindBones(const ModelData& skeleton);

    /// Follows the limbs even while it is not enabled.
    void Update(float dt, const AnimatedModel& model, const Style& style);

    bool enabled = false;

private:
    static constexpr int kLimbCount = 4;

    int TakeParticleCount(int system, float dt, float interval);

    /// Inner and outer joint of each limb: right leg, left leg, right arm, left arm. None until `FindBones`.
    std::array<int, 2 * kLimbCount> limbBones = [] {
        std::array<int, 2 * kLimbCount> none;
        none.fill(ModelData::kNoBone);
        return none;
    }();
    /// In the model's space, as of the last update.
    std::array<Vector3, kLimbCount> trailTips{};
    std::array<float, kSystemCount> trailTime{};
};

}  // namespace tavrolo
