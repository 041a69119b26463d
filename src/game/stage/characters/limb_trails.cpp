#include "game/stage/characters/limb_trails.h"

namespace tavrolo {
namespace {

// Each particle lies this much further along the frame's path, however many there are.
constexpr float kStepFraction = 0.25f;

}  // namespace

void LimbTrails::FindBones(const ModelData& skeleton) {
    constexpr const char* kBoneNames[] = {"bjRightCalf",    "bjRightFoot", "bjLeftCalf",    "bjLeftFoot",
                                          "bjRightForeArm", "bjRightHand", "bjLeftForeArm", "bjLeftHand"};
    for (size_t i = 0; i < limbBones.size(); ++i) limbBones[i] = skeleton.FindBone(kBoneNames[i]);
}

int LimbTrails::TakeParticleCount(int system, float dt, float interval) {
    float& gathered = trailTime[system];
    gathered = interval > 0 ? gathered + dt : 0;
    if (interval <= 0 || gathered <= interval) return 0;
    return TruncateToInt(std::ceil(std::exchange(gathered, 0) / interval));
}

void LimbTrails::Update(float dt, const AnimatedModel& model, const Style& style) {
    const auto joint = [&](int bone) { return model.GetWorldPose()->GetBoneTransform(bone).GetTranslation(); };

    // The systems share the tips, so the second emits where the limbs are and not along their way.
    for (int system = 0; system < kSystemCount; ++system) {
        const int due = TakeParticleCount(system, dt, style.intervals[system]);
        const int count = enabled && style.emit ? due : 0;
        for (int limb = 0; limb < kLimbCount; ++limb) {
            const int inner = limbBones[2 * limb];
            const int outer = limbBones[2 * limb + 1];
            if (inner == ModelData::kNoBone || outer == ModelData::kNoBone) continue;
            const bool isLeg = limb < 2;
            const Vector3 tip = Lerp(joint(inner), joint(outer), isLeg ? style.footBoneWeight : style.armBoneWeight);
            for (int i = 1; i <= count; ++i) {
                style.emit(system, model.transform.ApplyToPoint(Lerp(trailTips[limb], tip, i * kStepFraction)));
            }
            trailTips[limb] = tip;
        }
    }
}

}  // namespace tavrolo
