#pragma once

#include <string_view>

#include "engine/render/cameras/camera_controller.h"
#include "game/stage/models/animation_sampler.h"

namespace tavrolo {

/// Follows one bone of an animated skeleton.
class AnimatedCameraController : public CameraController {
public:
    AnimatedCameraController(const ModelData& model, int bone, AnimationData animation);

    void Update(float dt) override;

    void Restart();
    /// False without an animation.
    bool IsFinished() const { return control && sampler.time >= control->GetDuration(); }

private:
    AnimationSampler sampler;
    int bone;
    AnimationData animation;
    AnimationControl* control = nullptr;
    LocalPose localPose;
    WorldPose worldPose;
};

/// The same, from the names of the files and the bone. Without its model, it stays at the origin.
class DialogCameraController : public CameraController {
public:
    DialogCameraController(std::string_view modelFile, std::string_view boneName, std::string_view animationFile);

    void Update(float dt) override;

    void Restart();
    bool IsFinished() const { return inner && inner->IsFinished(); }

private:
    std::unique_ptr<AnimatedCameraController> inner;
};

}  // namespace tavrolo
