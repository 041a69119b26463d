#include "game/stage/effects/fx_manager.h"

#include <algorithm>

#include "engine/data/cast/cast_tree.h"
#include "game/services/wardrobe/wardrobe.h"
#include "game/stage/effects/particle_elements.h"
#include "game/stage/effects/stage_lighting.h"
#include "game/stage/effects/stage_setup.h"
#include "game/stage/effects/video_screens.h"

namespace tavrolo {
namespace {

constexpr const char* kCast = "Fx";

/// Returns what it removed, or null.
template <class T>
T* RemoveByName(std::vector<T*>& list, std::string_view name) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const T* entry) { return EqualsNoCase(entry->GetName(), name); });
    if (found == list.end()) return nullptr;
    T* removed = *found;
    list.erase(found);
    return removed;
}

BaseLight CustomizationLight() {
    const CustomizationSettings& settings = Wardrobe::Instance().GetSettings();
    return {settings.lightDirection, settings.lightColor, settings.ambientColor};
}

}  // namespace

FxManager::FxManager() = default;
FxManager::~FxManager() = default;

void FxManager::Init(bool mirror, bool customizationLight) {
    hasMirrorLightmap = mirror;
    useCustomizationLight = customizationLight;
    CastManager::Instance().GetTree().GetOrCreateCast(kCast)->SetFileName("[LP]/fx");
    screens = std::make_unique<VideoScreens>();
}

void FxManager::Load() {
    CastManager::Instance().GetTree().Load(kCast);
    const BaseLight& base = levelSettings->baseLight;
    lighting =
        std::make_unique<StageLighting>(base, useCustomizationLight ? CustomizationLight() : base, hasMirrorLightmap);
}

void FxManager::Start() {
    const Cast& cast = *CastManager::Instance().GetTree().GetOrCreateCast(kCast);
    stageSetups = cast.GetMembers<StageSetup>();
    videoWalls = cast.GetMembers<VideoWallFx>();
    effects.clear();
    lateEffects.clear();
    for (StageFx* effect : cast.GetMembers<StageFx>())
        (effect->IsDrawnLate() ? lateEffects : effects).push_back(effect);
    StopAll();
    LightTheDancers();
}

void FxManager::LightTheDancers() {
    CharacterStage stage = levelSettings->dancers;
    stage.lightmap = &lighting->dancers;
    stage.mirrorLightmap = lighting->reflections ? &*lighting->reflections : nullptr;
    stage.trails.emit = [this](int index, const Vector3& point) {
        FastParticleSystem& system = levelSettings->starPowerFx[index];
        system.SetPosition(point);
        system.Emit(1);
    };
    CharacterManager::Instance().SetStage(std::move(stage));
}

void FxManager::Exit() {
    CharacterManager::Instance().SetStage({});
    stageSetups.clear();
    effects.clear();
    lateEffects.clear();
    videoWalls.clear();
    lighting.reset();
    screens.reset();
    levelSettings.reset();
    CastManager::Instance().GetTree().DeleteCast(kCast);
}

void FxManager::Update(float dt) {
    lighting->ClearEffectLights();
    ForEachEffect([&](StageFx* effect) {
        effect->Update(dt);
        lighting->AddEffectLight(effect->GetLight());
    });
    for (FastParticleSystem& system : levelSettings->starPowerFx) system.Update(dt);
    for (GeParticleSystem* element : particleElements) element->Update(dt);
    for (SpeakerFx* speaker : speakers) speaker->Update(dt);
    for (VideoWallFx* wall : videoWalls) wall->Update(dt);
    screens->Update(dt);
}

int FxManager::FindStageSetup(std::string_view name) const {
    const auto found = std::find_if(stageSetups.begin(), stageSetups.end(),
                                    [&](const StageSetup* setup) { return setup->GetName() == name; });
    return found == stageSetups.end() ? -1 : static_cast<int>(found - stageSetups.begin());
}

void FxManager::Activate(int index, bool immediately) {
    if (index < 0 || index >= std::ssize(stageSetups)) return;
    const std::vector<StageSetup::StageFxElement>& entries = stageSetups[index]->elements;

    ForEachEffect([&](StageFx* effect) {
        bool named = false;
        for (const auto& entry : entries) {
            if (!entry.Addresses(*effect)) continue;
            immediately ? effect->StartImmediate(entry.GetCue()) : effect->Start(entry.GetCue());
            named = true;
        }
        if (!named) immediately ? effect->Stop() : effect->FadeOut();
    });

    for (VideoWallFx* wall : videoWalls) {
        for (const auto& entry : entries) {
            if (entry.Addresses(*wall)) screens->Show(entry.settingIndices.front(), *wall);
        }
    }
    screens->RestartFade();
    currentSetup = index;
}

void FxManager::StopAll() {
    ForEachEffect([](StageFx* effect) { effect->Stop(); });
    currentSetup = -1;
}

void FxManager::RenderOffscreenTargets() {
    screens->Render();
}

void FxManager::RenderDynamicLightmaps() {
    lighting->Render();
}

void FxManager::Render(RendererInterface& renderer) {
    const bool glow = renderMode == RenderMode::Glow;
    if (!glow) {
        // By whole millimetres, which are in order even where a depth is not a number.
        std::ranges::sort(lateEffects, [](const StageFx* a, const StageFx* b) {
            return TruncateToInt(a->GetSortKey() * 1000) > TruncateToInt(b->GetSortKey() * 1000);
        });
    }

    ForEachEffect([&](StageFx* effect) {
        if (effect->SkipsMainRender() == glow) effect->Render(renderer);
    });
    if (!glow) {
        for (GeParticleSystem* element : particleElements) element->Render(renderer);
        for (SpeakerFx* speaker : speakers) speaker->Render(renderer);
    }
    ForEachEffect([&](StageFx* effect) {
        if (effect->SkipsMainRender() == glow) effect->RenderSecondPass(renderer);
    });
}

void FxManager::SubmitStageFx() {
    for (FastParticleSystem& system : levelSettings->starPowerFx) system.Submit();
}

void FxManager::RemoveEffect(std::string_view name) {
    if (RemoveByName(effects, name) || RemoveByName(lateEffects, name) || RemoveByName(particleElements, name) ||
        RemoveByName(speakers, name))
        return;
    if (const VideoWallFx* wall = RemoveByName(videoWalls, name)) screens->Forget(*wall);
}

void FxManager::AddVideoWallChannel(TexturedMaterial& screen) {
    screen.texture = screens->AddChannel();
}

Ref<Texture> FxManager::GetLevelLightmap() const {
    return lighting ? lighting->set.GetTexture() : nullptr;
}

Ref<Texture> FxManager::GetAudienceLightmap() const {
    return lighting ? lighting->audience.GetTexture() : nullptr;
}

}  // namespace tavrolo
