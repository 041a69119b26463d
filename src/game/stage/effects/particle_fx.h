#pragma once

#include "game/stage/effects/stage_fx.h"
#include "game/stage/particles/fast_particle_system.h"

namespace tavrolo {

struct ParticleFxSettings {
    ParticleFxSettings() { system.autoEmit = false; }

    void Serialize(Serializer& serializer) {
        const Serializer::Group group(serializer, "particle system");
        system.Serialize(serializer);
    }

    FastParticleSystem system;
};

/// Smoke, sparks or confetti. A cue chooses which of its systems emits; particles in the air live out their lives.
class ParticleFx : public StageFxWith<ParticleFxSettings> {
public:
    void Serialize(Serializer& serializer) override {
        SerializePlacement(serializer, transform);
        SerializeSettings(serializer);
    }

    bool Start(const FxCue& cue) override { return Choose(cue, true); }

    /// Leaves the chosen system's emission off.
    bool StartImmediate(const FxCue& cue) override { return Choose(cue, false); }

    bool FadeOut() override {
        if (active) SettingsAt(currentSettings).system.autoEmit = false;
        return true;
    }

    bool Stop() override {
        FadeOut();
        active = false;
        return true;
    }

    void Update(float dt) override {
        if (!active) return;
        for (auto& [system] : settings) {
            system.parent = this;
            system.Update(dt);
        }
    }

    bool IsDrawnLate() const override { return true; }

    void RenderSecondPass(RendererInterface& renderer) override {
        if (!active) return;
        for (auto& [system] : settings) system.Render(renderer);
    }

private:
    bool Choose(const FxCue& cue, bool emit) {
        if (!CanFollow(cue)) return false;
        FadeOut();
        active = true;
        currentSettings = cue.settingsList.front();
        SettingsAt(currentSettings).system.autoEmit = emit;
        return true;
    }

    int currentSettings = 0;
};

}  // namespace tavrolo
