#include "game/stage/effects/fx_manager.h"

#include <algorithm>

#include "engine/data/cast/cast_tree.h"
#include "game/services/wardrobe/wardrobe.h"
#include "game/stage/effects/stage_lighting.h"
#include "game/stage/effects/stage_setup.h"
#include "game/stage/effects/video_screens.h"

namespace tavrolo {
namespace {

constexpr const char* kCast = "Fx";

bool IsEarly(const StageFx* effect) {
    return !effect->IsDrawnLate();
}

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

void FxManager::Init(bool hasMirrorLightmap, bool useCustomizationLight) {
    mirrored = hasMirrorLightmap;
    usesCustomizationLight = useCustomizationLight;
    CastManager::Instance().GetTree().GetOrCreateCast(kCast)->SetFileName("[LP]/fx");
    screens = std::make_unique<VideoScreens>();
}

void FxManager::Load() {
    CastManager::Instance().GetTree().Load(kCast);
    const BaseLight& base = levelSettings->baseLight;
    lighting = std::make_unique<StageLighting>(base, usesCustomizationLight ? CustomizationLight() : base, mirrored);
}

void FxManager::Start() {
    const Cast& cast = *CastManager::Instance().GetTree().GetOrCreateCast(kCast);
    setups = cast.GetMembers<StageSetup>();
    walls = cast.GetMembers<VideoWallFx>();
    effects = cast.GetMembers<StageFx>();
    std::stable_partition(effects.begin(), effects.end(), IsEarly);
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
    setups.clear();
    effects.clear();
    walls.clear();
    lighting.reset();
    screens.reset();
    levelSettings.reset();
    CastManager::Instance().GetTree().DeleteCast(kCast);
}

void FxManager::Update(float dt) {
    lighting->ClearEffectLights();
    for (StageFx* effect : effects) {
        effect->Update(dt);
        lighting->AddEffectLight(effect->GetLight());
    }
    for (FastParticleSystem& system : levelSettings->starPowerFx) system.Update(dt);
    for (GameElement* element : elements) element->Update(dt);
    for (VideoWallFx* wall : walls) wall->Update(dt);
    screens->Update(dt);
}

int FxManager::FindStageSetup(std::string_view name) const {
    const auto found =
        std::find_if(setups.begin(), setups.end(), [&](const StageSetup* setup) { return setup->GetName() == name; });
    return found == setups.end() ? -1 : static_cast<int>(found - setups.begin());
}

void FxManager::Activate(int index, bool immediately) {
    if (index < 0 || index >= std::ssize(setups)) return;
    const std::vector<StageSetup::StageFxElement>& entries = setups[index]->elements;

    for (StageFx* effect : effects) {
        bool named = false;
        for (const auto& entry : entries) {
            if (!entry.Addresses(*effect)) continue;
            immediately ? effect->StartImmediate(entry.cue) : effect->Start(entry.cue);
            named = true;
        }
        if (!named) immediately ? effect->Stop() : effect->FadeOut();
    }

    for (VideoWallFx* wall : walls) {
        for (const auto& entry : entries) {
            if (entry.Addresses(*wall)) screens->Show(entry.cue.settings.front(), *wall);
        }
    }
    screens->RestartFade();
    currentSetup = index;
}

void FxManager::StopAll() {
    for (StageFx* effect : effects) effect->Stop();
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
        std::sort(std::partition_point(effects.begin(), effects.end(), IsEarly), effects.end(),
                  [](const StageFx* a, const StageFx* b) {
                      return TruncateToInt(a->GetSortKey() * 1000) > TruncateToInt(b->GetSortKey() * 1000);
                  });
    }

    for (StageFx* effect : effects) {
        if (effect->SkipsMainRender() == glow) effect->Render(renderer);
    }
    if (!glow) {
        for (GameElement* element : elements) element->Render(renderer);
    }
    for (StageFx* effect : effects) {
        if (effect->SkipsMainRender() == glow) effect->RenderSecondPass(renderer);
    }
}

void FxManager::SubmitStageFx() {
    for (FastParticleSystem& system : levelSettings->starPowerFx) system.Submit();
}

void FxManager::RemoveEffect(std::string_view name) {
    if (RemoveByName(effects, name) || RemoveByName(elements, name)) return;
    if (const VideoWallFx* wall = RemoveByName(walls, name)) screens->Forget(*wall);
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
