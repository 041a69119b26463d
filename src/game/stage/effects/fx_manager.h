#pragma once

#include <memory>

#include "game/stage/effects/fx_level_settings.h"
#include "game/stage/level/level_show.h"

namespace tavrolo {

class GameElement;
class GeParticleSystem;
class SpeakerFx;
class StageFx;
class StageLighting;
class VideoScreens;
class VideoWallFx;
struct StageSetup;

/// Runs a level's show. It owns the cast "Fx" with the set-ups, effects and video walls, the lightmaps and the
/// screens. A state takes it through `CreateLevelSettings`, `Init`, `Load` (after the level's, which reads the
/// settings) and `Start`, and may `Exit` after any of them.
class FxManager : public Singleton<FxManager>, public RenderObject, public LevelShow {
public:
    enum class RenderMode { Scene, Glow };

    FxManager();
    ~FxManager() override;

    void CreateLevelSettings() { levelSettings = std::make_unique<FxLevelSettings>(); }

    /// With `useCustomizationLight` the dancers are lit as the wardrobe says, not as the level does.
    void Init(bool mirror, bool customizationLight);
    void Load();
    void Start();
    void Exit();

    void Update(float dt);

    /// -1 for an unknown name, which the two below ignore.
    int FindStageSetup(std::string_view name) const;
    void ActivateStageSetup(int index) { Activate(index, false); }
    void ActivateStageSetupImmediately(int index) { Activate(index, true); }
    int GetCurrentSetup() const { return currentSetup; }

    /// The video walls run on.
    void StopAll();

    /// Before the frame; the lightmaps with the scene's camera pushed.
    void RenderOffscreenTargets();
    void RenderDynamicLightmaps();

    void SetRenderMode(RenderMode mode) { renderMode = mode; }
    void Render(RendererInterface& renderer) override;

    /// The dancers' star-power trails.
    void SubmitStageFx();

    /// Particle elements and speakers enrol themselves for as long as they live.
    void RegisterParticleElement(GeParticleSystem* element) { particleElements.push_back(element); }
    void UnregisterParticleElement(GeParticleSystem* element) { std::erase(particleElements, element); }
    void RegisterSpeaker(SpeakerFx* speaker) { speakers.push_back(speaker); }
    void UnregisterSpeaker(SpeakerFx* speaker) { std::erase(speakers, speaker); }

    /// Stops driving the first effect, element or wall of that name, in any case. Nothing is deleted.
    void RemoveEffect(std::string_view name);

    FxLevelSettings& GetLevelSettings() override { return *levelSettings; }
    void AddVideoWallChannel(TexturedMaterial& screen) override;
    Ref<Texture> GetLevelLightmap() const override;
    Ref<Texture> GetAudienceLightmap() const override;
    const StageLighting* GetLighting() const { return lighting.get(); }

private:
    void Activate(int index, bool immediately);
    void LightTheDancers();
    /// Those drawn in order, then the late ones.
    template <class Visit>
    void ForEachEffect(Visit visit) const {
        for (StageFx* effect : effects) visit(effect);
        for (StageFx* effect : lateEffects) visit(effect);
    }

    std::unique_ptr<FxLevelSettings> levelSettings;
    std::unique_ptr<StageLighting> lighting;
    std::unique_ptr<VideoScreens> screens;
    bool hasMirrorLightmap = false;
    bool useCustomizationLight = false;

    std::vector<StageSetup*> stageSetups;
    std::vector<StageFx*> effects;
    std::vector<StageFx*> lateEffects;  // Drawn by falling sort key, after the others.
    std::vector<VideoWallFx*> videoWalls;
    std::vector<GeParticleSystem*> particleElements;
    std::vector<SpeakerFx*> speakers;
    int currentSetup = -1;
    RenderMode renderMode = RenderMode::Scene;
};

/// Registers the effects, the walls, the set-ups and the particle elements.
void RegisterEffectClasses();

}  // namespace tavrolo
