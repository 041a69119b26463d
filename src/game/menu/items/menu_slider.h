#pragma once

#include "game/menu/items/menu_scale_image.h"

namespace tavrolo {

/// A bar that shows a value and, when interactive, follows the dragging mouse. It fires `MenuEvent::ValueChanged` once
/// the value has moved noticeably since the last time.
class MenuSlider : public MenuItem {
public:
    MenuSlider();

    /// Fires nothing.
    void SetValue(float newValue);
    float GetValue() const { return value; }
    void SetMinimum(float newMinimum) { minimum = newMinimum; }
    void SetMaximum(float newMaximum) { maximum = newMaximum; }
    /// What dragging snaps to; 0 for no snapping.
    void SetStep(float newStep) { step = newStep; }
    void SetInteractive(bool on) { interactive = on; }
    /// The empty part of the bar is fainter.
    void SetColor(const ColorF& color);
    /// Lays the overlay over as much of the bar as the value fills.
    void FitOverlay();

    MenuScaleImage& GetBackground() const { return *GetChild<MenuScaleImage>(0); }
    MenuScaleImage& GetOverlay() const { return *GetChild<MenuScaleImage>(1); }

    void Serialize(Serializer& serializer) override;
    bool HandleInput(float dt) override;
    void OnEvent(MenuEvent event) override;

private:
    float FractionOf(float someValue) const;
    void DragTo(float cursorX);

    float minimum = 0, maximum = 1, step = 0.1f;
    float value = 1, reportedValue = 1;
    bool interactive = false;
    bool matchImageSizeToArea = true;
    Vector2 lastCursorPosition;
};

}  // namespace tavrolo
