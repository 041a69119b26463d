#include "game/stage/effects/glow_pattern_fx.h"

#include <algorithm>
#include <numeric>

#include "engine/foundation/random.h"
#include "engine/render/device/render_state.h"
#include "engine/render/shaders/material_shader_assembly.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/services/song/song.h"
#include "game/stage/level/gimg/gimg_draw_list.h"

namespace tavrolo {

void GlowPatternFxSettings::Serialize(Serializer& serializer) {
    constexpr float kColorsPerSecond = 32;

    serializer.Field("ActiveElementCount", activeElementCount);
    serializer.Field("LifeTime", lifeTime);
    serializer.Field("FadeInTimeFactor", ramp.fadeIn);
    serializer.Field("FadeOutTimeFactor", ramp.fadeOut);
    for (int number = 1; ColorF & key : ramp.keys) serializer.Field("Color" + std::to_string(number++), key);
    ramp.Build(lifeTime * kColorsPerSecond);
}

void GlowPatternFx::Serialize(Serializer& serializer) {
    if (serializer.Field("Filename", filename) && serializer.IsReading()) LoadModel();
    SerializeSettings(serializer);
}

void GlowPatternFx::LoadModel() {
    material = MakeRef<GlowPatternShaderMaterial>();
    const ScopedMaterialCallback callback([this](const auto&, Ref<ShaderMaterial>& chosen, Ref<Shader>& shader) {
        chosen = material;
        shader = ShaderManager::Instance().GetShader("GlowPatternShader");
        return true;
    });

    String path = "[PMHP]/" + filename;
    path.ReplaceNoCase("snw", "gimg", 0, false);
    model = std::make_shared<GimgModelGroup>(path);
    if (model->models.empty()) model.reset();
    activeElements.clear();
}

bool GlowPatternFx::StartImmediate(const FxCue& cue) {
    // A cue that it cannot follow still becomes the list that it cycles through.
    cursor.Follow(cue);
    cycling = true;
    if (!CanFollow(cue)) return false;
    cursor.Cut(cue);
    active = true;
    state = State::Holding;
    PickElements();
    return true;
}

bool GlowPatternFx::Start(const FxCue& cue) {
    if (!StartImmediate(cue)) return false;
    state = State::FadingIn;
    timer = cue.fadeTime;
    return true;
}

bool GlowPatternFx::FadeOut() {
    if (active) {
        // The tiles then keep the colour of the ramp at that point.
        state = State::FadingOut;
        timer = cursor.GetFadeTime();
        cycling = false;
    }
    return true;
}

bool GlowPatternFx::Stop() {
    if (active) {
        state = State::Holding;
        active = cycling = false;
        timer = 0;
    }
    return true;
}

void GlowPatternFx::PickElements() {
    const GlowPatternFxSettings& now = SettingsAt(cursor.GetSettingsIndex());
    timer = now.lifeTime;

    const std::size_t meshCount = model ? model->models.front()->meshes.size() : 0;
    const std::size_t count = std::min<std::size_t>(meshCount, now.activeElementCount);
    activeElements.resize(meshCount);
    std::iota(activeElements.begin(), activeElements.end(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        std::swap(activeElements[i], activeElements[i + RandomGenerator::NextInt(static_cast<int>(meshCount - i))]);
    }
    activeElements.resize(count);
}

void GlowPatternFx::Update(float dt) {
    if (!active || !model) return;

    const bool stepDue = cycling && Song::Instance().HasBeatTicked() && cursor.CountBeat();
    switch (state) {
    case State::Holding:
        timer = MaxFloat(timer - dt, 0);
        if (stepDue) {
            cursor.Advance();
            cursor.RestartCount();
            PickElements();
        }
        break;
    case State::FadingIn:
        timer = MaxFloat(timer - dt, 0);
        if (timer == 0) {
            state = State::Holding;
            cursor.RestartCount();
        }
        break;
    case State::FadingOut:
        // A faded-out pattern keeps its tiles and their colour until it is stopped or started again.
        break;
    }
}

void GlowPatternFx::Render(RendererInterface& renderer) {
    if (!active || activeElements.empty()) return;

    const GlowPatternFxSettings& now = SettingsAt(cursor.GetSettingsIndex());
    material->color = ColorF(now.ramp.At(now.lifeTime > 0 ? timer / now.lifeTime : 0));

    GimgDrawList& list = GimgDrawList::Instance();
    list.Clear();
    for (const int mesh : activeElements) model->models.front()->meshes[mesh].Submit(renderer);
    const RenderState::CullMode bothSides(Cull::None);
    list.Draw(GimgDrawList::Pass::Solid);
    list.Draw(GimgDrawList::Pass::Transparent);
}

}  // namespace tavrolo
