#include "game/stage/characters/limb_trails.h"

namespace tavrolo {
namespace {

// Each particle lies this much further along the frame's path, however many there are.
constexpr float kStepFraction = 0.25f;

}  // namespace

void LimbTrails::FindBones(const ModelData& skeleton) {
    const auto limb = [&](const char* inner, const char* outer, bool isLeg) {
        return Limb{skeleton.FindBone(inner), skeleton.FindBone(outer), isLeg, {}};
    };
    limbs = {limb("bjRightCalf", "bjRightFoot", true), limb("bjLeftCalf", "bjLeftFoot", true),
             limb("bjRightForeArm", "bjRightHand", false), limb("bjLeftForeArm", "bjLeftHand", false)};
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
        for (Limb& limb : limbs) {
            if (limb.inner == ModelData::kNoBone || limb.outer == ModelData::kNoBone) continue;
            const float weight = limb.isLeg ? style.footBoneWeight : style.armBoneWeight;
            const Vector3 tip = Lerp(joint(limb.inner), joint(limb.outer), weight);
            for (int i = 1; i <= count; ++i) {
                style.emit(system, model.transform.ApplyToPoint(Lerp(limb.tip, tip, i * kStepFraction)));
            }
            limb.tip = tip;
        }
    }
}

}  // namespace tavrolo
