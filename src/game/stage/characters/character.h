#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/services/wardrobe/customization_options.h"
#include "game/stage/characters/customizable_model.h"
#include "game/stage/characters/limb_trails.h"
#include "game/stage/shaders/materials.h"

namespace tavrolo {

enum class CharacterAnimation {
    Choreography,
    PreDance,
    EndDanceWin,
    EndDanceNeutral,
    EndDanceLose,
    StartPractice,
    // Those from here on loop.
    EndPracticeBad,
    EndPracticeGood,
    MenuLoop,
    None = 10,
};

/// One dancer: a dressed body and the animations that it knows. It belongs to one thread at a time: the loader while
/// it is built, the main thread once the `CharacterManager` has it.
class Character : NonCopyable {
public:
    /// Cancels a load that is meant for it.
    ~Character();

    /// Starts again with a bare skeleton of the options' gender, and nothing playing, and has it dressed. With `wait`
    /// it is dressed on return; otherwise by a later `CustomizationManager::Update`.
    void ApplyCustomization(const CustomizationOptions& newOptions, bool wait);
    /// Keeps the skeleton, the animation and, until the new ones have loaded, the clothes.
    void ChangeCustomization(const CustomizationOptions& newOptions, bool wait);

    const CustomizationOptions& GetOptions() const { return options; }
    /// Null before the first `ApplyCustomization`.
    CustomizableModel* GetModel() const { return model.get(); }

    /// Replaces an animation of the same id. A file that cannot be loaded is reported and changes nothing.
    void LoadAnimation(CharacterAnimation id, std::string_view path);
    void LoadDanceAnimations();
    void LoadPracticeAnimations();
    void LoadMenuAnimation();

    /// Blends with whatever is playing, so call `ReleaseAnimationControls` first. An id that is not loaded is ignored.
    void PlayAnimation(CharacterAnimation id);
    void StopAnimation(CharacterAnimation id);
    void ReleaseAnimationControls();
    /// The one last played.
    CharacterAnimation GetCurrentAnimation() const { return currentAnimation; }
    /// Null unless it is playing.
    AnimationControl* GetControl(CharacterAnimation id);

    void SetAnimationClock(float seconds);
    void SetPaused(bool paused);

    /// With the scene's camera pushed.
    void Update(float dt, const LimbTrails::Style& trailStyle = {});
    /// With the depth range of the last update, wherever the model has been moved since.
    void Draw();

    /// Those of the model's meshes, which own them.
    std::vector<CharacterShaderMaterial*> materials;
    LimbTrails limbTrails;

private:
    struct AnimationSlot {
        CharacterAnimation id;
        AnimationData animation;
        AnimationControl* control = nullptr;
    };

    AnimationSlot* FindSlot(CharacterAnimation id);
    void LoadOwnAnimations(CharacterAnimation first, CharacterAnimation last);
    void UpdateDepthRange();

    CustomizationOptions options;
    std::unique_ptr<CustomizableModel> model;
    std::vector<AnimationSlot> animations;
    CharacterAnimation currentAnimation = CharacterAnimation::None;
    /// The view depth of the body: nearest, farthest, and of the middle of its box.
    float nearDepth = 0;
    float farDepth = 0;
    float centreDepth = 0;
};

}  // namespace tavrolo
