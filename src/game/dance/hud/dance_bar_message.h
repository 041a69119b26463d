#pragma once

#include "engine/render/shaders/gpu_shader.h"
#include "game/dance/hud/hud_item.h"

namespace tavrolo {

/// Flashes a word of judgement over a player's bar, bent along an arc. One word shows at a time, for a second; another
/// kind cuts it short and follows it, and of several that wait the latest wins.
class DanceBarMessage : public HudItem {
public:
    enum class Kind { None = -1, Perfect, WellDanced, Miss, Bonus };

    class TextureGenerator;

    DanceBarMessage();
    DanceBarMessage(const DanceBarMessage&);
    ~DanceBarMessage() override;

    /// The one that all items share, made by the first to ask, which renders the words: for the main thread.
    static Ref<TextureGenerator> GetTextureGenerator();
    /// Nothing is drawn until then.
    void AcquireTextureGenerator();

    /// `None` ends the present word and drops the one that waits.
    void Show(Kind kind);
    Kind GetCurrent() const { return current; }
    /// From 0 to 1.
    float GetIntensity() const { return intensity; }

    void ResetEffects() override;
    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

private:
    void Begin(Kind kind);

    Ref<TextureGenerator> generator;
    Ref<Texture> gradient;
    /// Held for as long as the item lives, so that a draw need not look it up by name.
    Ref<Shader> letterShader;
    Kind current = Kind::None;
    Kind pending = Kind::None;
    int variant = 0;
    float timeLeft = 0;  // Seconds that the present word still shows.
    float intensity = 0;
};

}  // namespace tavrolo
