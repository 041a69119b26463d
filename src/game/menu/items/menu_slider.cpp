#include "game/menu/items/menu_slider.h"

#include "engine/data/object/serializer.h"
#include "game/menu/menu.h"
#include "game/menu/menu_input.h"

namespace tavrolo {
namespace {

/// Of the range.
constexpr float kNoticeableChange = 0.08f;
constexpr float kEmptyPartOpacity = 0.25f;

}  // namespace

MenuSlider::MenuSlider() {
    SetFocusable();
    SetSize(VPoint(200, 50));
    for (const char* name : {"BackGroundImage", "OverlayImage"})
        AddChild<MenuScaleImage>(name)->SetSize(VPoint(80, 40));
}

void MenuSlider::SetValue(float newValue) {
    value = reportedValue = newValue;
    FitOverlay();
}

void MenuSlider::SetColor(const ColorF& color) {
    GetBackground().SetColor(color.WithAlpha(color.a * kEmptyPartOpacity));
    GetOverlay().SetColor(color);
}

void MenuSlider::Serialize(Serializer& serializer) {
    MenuItem::Serialize(serializer);
    serializer.Field("matchImageSizeToArea", matchImageSizeToArea);
    SerializePiece(serializer, "BackgroundImage", GetBackground());
    SerializePiece(serializer, "OverlayImage", GetOverlay());
    if (serializer.IsReading() && matchImageSizeToArea) {
        GetBackground().SetArea(GetLocalArea());
        GetOverlay().SetArea(GetLocalArea());
    }
}

bool MenuSlider::HandleInput(float /*dt*/) {
    if (interactive) FitOverlay();
    return false;
}

void MenuSlider::OnEvent(MenuEvent event) {
    if (event != MenuEvent::Held || !interactive) return;
    if (Menu* menu = GetMenu(); !menu || !menu->IsCursorOverItem()) return;

    const Vector2 cursor = GetCursorPosition();
    if (cursor != std::exchange(lastCursorPosition, cursor)) DragTo(cursor.x);
}

float MenuSlider::FractionOf(float someValue) const {
    return maximum == minimum ? 0 : (someValue - minimum) / (maximum - minimum);
}

void MenuSlider::FitOverlay() {
    const UVector2& full = GetBackground().GetSize();
    GetOverlay().SetSize({full.x * FractionOf(value), full.y});
}

void MenuSlider::DragTo(float cursorX) {
    float fraction = ClampFloat(0, InverseTransformPoint2D(GetWorldTransform(), {cursorX, 0}).x / GetPixelSize().x, 1);
    if (const float notch = FractionOf(minimum + step); notch > 0) {
        fraction = std::min(std::round(fraction / notch) * notch, 1.0f);
    }
    value = Lerp(minimum, maximum, fraction);

    if (std::abs(FractionOf(value) - FractionOf(reportedValue)) < kNoticeableChange) return;
    reportedValue = value;
    FireEvent(MenuEvent::ValueChanged);
}

}  // namespace tavrolo
