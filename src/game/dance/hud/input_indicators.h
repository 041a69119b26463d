#pragma once

#include "game/dance/hud/hud_item.h"

namespace tavrolo {

class InputEvent;

/// Base of the items that show the song's coming input events by themselves, apart from any dancing controller. A
/// layout places them; they read the `Song`.
class InputIndicator : public HudItem {
public:
    InputIndicator();

    /// Of the event that runs, where a class shows one. Nothing in the game sets it.
    ColorF runningColor = ColorF::kBlack;

protected:
    Ref<Texture> overlay;
};

/// Steps fly out from the item's centre towards a target in their direction, and flash green or red when judged.
class ControllerInputIndicator : public InputIndicator {
public:
    static constexpr float kLookAheadSeconds = 1.5f;

    void Draw(MenuRenderer& renderer) override;

    /// Whose results it shows. Nothing in the game sets it.
    int player = 0;

private:
    void DrawStep(MenuRenderer& renderer, const InputEvent& step, int direction, bool chord, float now) const;
};

/// The coming events on a ring, an eighth of a turn for each beat, and the running one at its bottom, which throbs on
/// the beat.
class GestureInputIndicator : public InputIndicator {
public:
    static constexpr int kBeatsOnRing = 8;

    GestureInputIndicator();

    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

    /// A point of the ring, from 0 (its bottom) to 1 a full turn on.
    static UVector2 RingPoint(float turn, float radius = kRadius);

    float pulse = 1;

private:
    static constexpr float kRadius = 200;

    void DrawRing(MenuRenderer& renderer) const;

    Ref<Texture> flash;
};

/// A gauge of five segments from red to green. Nothing in the game sets its `value`; below a fifth its outlines blink.
class CoolnessBar : public HudItem {
public:
    static constexpr int kSegments = 5;

    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

    /// From 0 to 1.
    float value = 0;
    ColorF outlineColor = ColorF::kBlack;

private:
    Ref<Texture> cell = LoadPicture("meter_fill.tga");
    float blinkPhase = 0;
};

}  // namespace tavrolo
