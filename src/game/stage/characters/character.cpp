#include "game/stage/characters/character.h"

#include <algorithm>
#include <numbers>

#include "engine/data/files/path.h"
#include "engine/render/render_engine.h"
#include "game/stage/characters/customization_manager.h"
#include "game/stage/models/sinew_resource_manager.h"

namespace tavrolo {
namespace {

struct AnimationFile {
    CharacterAnimation id;
    const char* name;
};

constexpr AnimationFile kAnimationFiles[] = {
    {CharacterAnimation::PreDance, "preDance.snw"},
    {CharacterAnimation::EndDanceWin, "endDance01.snw"},
    {CharacterAnimation::EndDanceNeutral, "endDance02.snw"},
    {CharacterAnimation::EndDanceLose, "endDance03.snw"},
    {CharacterAnimation::StartPractice, "startPractice.snw"},
    {CharacterAnimation::EndPracticeBad, "endPracticeBad.snw"},
    {CharacterAnimation::EndPracticeGood, "endPracticeGood.snw"},
    {CharacterAnimation::MenuLoop, "menuloop.snw"},
};

}  // namespace

Character::~Character() {
    if (auto* manager = CustomizationManager::Existing()) manager->CancelLoadOf(*this);
}

void Character::ApplyCustomization(const CustomizationOptions& newOptions, bool wait) {
    CustomizationManager& manager = CustomizationManager::Instance();
    manager.CancelLoadOf(*this);
    ReleaseAnimationControls();
    materials.clear();

    const ModelData& skeleton = manager.GetSkeleton(newOptions.GetGender());
    model = skeleton ? std::make_unique<CustomizableModel>(skeleton) : nullptr;
    if (model) limbTrails.FindBones(skeleton);
    ChangeCustomization(newOptions, wait);
}

void Character::ChangeCustomization(const CustomizationOptions& newOptions, bool wait) {
    options = newOptions;
    if (model) CustomizationManager::Instance().StartLoad(*this, options, wait);
}

Character::AnimationSlot* Character::FindSlot(CharacterAnimation id) {
    const auto slot = std::ranges::find(animations, id, &AnimationSlot::id);
    return slot != animations.end() ? &*slot : nullptr;
}

void Character::LoadAnimation(CharacterAnimation id, std::string_view path) {
    AnimationData animation = SinewResourceManager::Instance().LoadAnimation(path);
    if (!animation) return;
    StopAnimation(id);
    std::erase_if(animations, [id](const AnimationSlot& slot) { return slot.id == id; });
    animations.push_back({id, std::move(animation)});
}

void Character::LoadOwnAnimations(CharacterAnimation first, CharacterAnimation last) {
    const String folder = AddTrailingBackslash(options.GetAnimationFolder());
    for (const auto& [id, name] : kAnimationFiles) {
        if (id >= first && id <= last) LoadAnimation(id, folder + name);
    }
}

void Character::LoadDanceAnimations() {
    LoadOwnAnimations(CharacterAnimation::PreDance, CharacterAnimation::EndDanceLose);
}

void Character::LoadPracticeAnimations() {
    LoadOwnAnimations(CharacterAnimation::StartPractice, CharacterAnimation::EndPracticeGood);
}

void Character::LoadMenuAnimation() {
    LoadOwnAnimations(CharacterAnimation::MenuLoop, CharacterAnimation::MenuLoop);
}

void Character::PlayAnimation(CharacterAnimation id) {
    AnimationSlot* slot = FindSlot(id);
    if (!slot || !model) return;
    if (!slot->control) slot->control = model->AddControl(slot->animation);
    slot->control->SetLoopCount(id <= CharacterAnimation::StartPractice ? 1 : AnimationControl::kLoopForever);
    currentAnimation = id;
}

void Character::StopAnimation(CharacterAnimation id) {
    AnimationSlot* slot = FindSlot(id);
    if (slot && slot->control) model->RemoveControl(slot->control);
}

void Character::ReleaseAnimationControls() {
    for (const AnimationSlot& slot : animations) StopAnimation(slot.id);
}

AnimationControl* Character::GetControl(CharacterAnimation id) {
    const AnimationSlot* slot = FindSlot(id);
    return slot ? slot->control : nullptr;
}

void Character::SetAnimationClock(float seconds) {
    if (!model) return;
    for (const auto& control : model->GetControls()) control->SetLocalClock(seconds);
}

void Character::SetPaused(bool paused) {
    if (!model) return;
    for (const auto& control : model->GetControls()) control->SetSpeed(paused ? 0 : 1);
}

void Character::Update(float dt, const LimbTrails::Style& trailStyle) {
    if (!model) return;
    model->Advance(dt);
    model->UpdateBoundingBox();
    UpdateDepthRange();
    limbTrails.Update(dt, *model, trailStyle);
}

void Character::UpdateDepthRange() {
    const BoundingBox& box = model->boundingBox;
    const Vector3 extent = box.IsEmpty() ? Vector3() : box.maximum - box.minimum;
    const float radius = MaxFloat(extent.x, extent.z) * 0.5f * std::numbers::sqrt2_v<float>;
    const Vector3 centre = model->transform.ApplyToPoint(box.GetCenter());
    centreDepth = RenderEngine::Instance().GetView().TransformPoint(centre).z;
    nearDepth = centreDepth - radius;
    farDepth = centreDepth + radius;
}

void Character::Draw() {
    if (!model) return;
    for (CharacterShaderMaterial* material : materials) material->depthRange = {nearDepth, farDepth};
    model->Submit();
}

}  // namespace tavrolo
