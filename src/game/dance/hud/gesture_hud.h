#pragma once

#include "game/dance/hud/hud_item.h"

namespace tavrolo {

/// A blinking arrow that asks the player to dance faster (up) or slower (down).
class SpeedIndicator : public HudItem {
public:
    SpeedIndicator();

    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

    /// Positive is faster; near 0 shows nothing.
    float speed = 0;
    bool IsLit() const { return blinkOn; }

private:
    Ref<Texture> empty, up, down;
    float blinkTime = 0;
    bool blinkOn = false;
};

/// A balance meter, whose bar grows to the left or the right of a gap in its middle, with a `SpeedIndicator` above it
/// and one below. Nothing in the game feeds it. The indicators are items of the HUD menu and its children, made when
/// the HUD takes it in; one made anywhere else (a cast, a factory, another menu) has none, so that the HUD never
/// lists an item that it does not hold.
class GestureHud : public HudItem {
public:
    GestureHud();
    /// Finds the copies of the indicators among the copied children.
    GestureHud(const GestureHud& other);

    void Draw(MenuRenderer& renderer) override;
    void OnAddedToMenu(Menu& menu) override;
    /// Lights the upper indicator for a speed above 0.15 and the lower one below -0.15.
    void SetSpeed(float value);

    SpeedIndicator* GetUpper() const { return upper; }
    SpeedIndicator* GetLower() const { return lower; }

    /// From 0 to 1.
    float level = 0;

private:
    float speed = 0;
    Ref<Texture> track, bar, glow;
    SpeedIndicator* upper = nullptr;
    SpeedIndicator* lower = nullptr;
};

}  // namespace tavrolo
