#include "game/stage/models/animated_camera_controller.h"

#include "game/stage/models/sinew_resource_manager.h"

namespace tavrolo {

AnimatedCameraController::AnimatedCameraController(const ModelData& model, int bone, AnimationData animation)
    : sampler(model),
      bone(bone),
      animation(std::move(animation)),
      localPose(model.GetBoneCount()),
      worldPose(model.GetBoneCount()) {
    Restart();
}

void AnimatedCameraController::Update(float dt) {
    sampler.time += dt;
    sampler.Sample(localPose, worldPose);
    const Matrix4x4 placement = worldPose.GetBoneTransform(bone);
    transform = Transform(placement.GetTranslation(), Quaternion(placement.GetLinear()).Normalized());
}

void AnimatedCameraController::Restart() {
    sampler.RemoveControl(control);
    sampler.time = 0;
    control = sampler.AddControl(animation);
}

DialogCameraController::DialogCameraController(std::string_view modelFile, std::string_view boneName,
                                               std::string_view animationFile) {
    SinewResourceManager& resources = SinewResourceManager::Instance();
    if (const ModelData model = resources.LoadModel(modelFile)) {
        inner = std::make_unique<AnimatedCameraController>(model, model.FindBone(boneName),
                                                           resources.LoadAnimation(animationFile));
    }
}

void DialogCameraController::Update(float dt) {
    if (!inner) return;
    inner->Update(dt);
    transform = inner->GetTransform();
}

void DialogCameraController::Restart() {
    if (inner) inner->Restart();
}

}  // namespace tavrolo
