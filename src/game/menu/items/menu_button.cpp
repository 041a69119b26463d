#include "game/menu/items/menu_button.h"

#include "engine/data/object/serializer.h"

namespace tavrolo {
namespace {

constexpr UVector2 kDefaultSize = VPoint(100, 50);
constexpr ColorF kDisabledCaptionColor{0.5f, 0.5f, 0.5f};

void DrawAtItsPosition(MenuItem& piece, MenuRenderer& renderer) {
    renderer.PushTransform(MakeTranslationMatrix2D(piece.GetPosition().ToPixels()));
    piece.Draw(renderer);
    renderer.PopTransform();
}

}  // namespace

template <class ImageItem>
BasicMenuButton<ImageItem>::BasicMenuButton() {
    SetFocusable();
    for (ImageItem& image : images) image.SetSize(kDefaultSize);
    caption.SetSize(kDefaultSize);
}

template <class ImageItem>
void BasicMenuButton<ImageItem>::FitImages() {
    for (ImageItem& image : images) image.SetSize(GetSize());
}

template <class ImageItem>
void BasicMenuButton<ImageItem>::SetSelected(bool on) {
    selected = on;
    state = on ? ButtonState::Pressed : ButtonState::Normal;
}

template <class ImageItem>
void BasicMenuButton<ImageItem>::Serialize(Serializer& serializer) {
    MenuItem::Serialize(serializer);
    serializer.Field("useButtonAreaForAllImages", useAreaForAllImages);
    SerializePiece(serializer, "Disabled Image", GetImage(ButtonState::Disabled));
    SerializePiece(serializer, "Active Image", GetImage(ButtonState::Normal));
    SerializePiece(serializer, "MouseOver Image", GetImage(ButtonState::Focused));
    SerializePiece(serializer, "MouseDown Image", GetImage(ButtonState::Pressed));
    SerializePiece(serializer, "Button Text", caption);
    if (serializer.IsReading() && useAreaForAllImages) FitImages();
}

template <class ImageItem>
void BasicMenuButton<ImageItem>::Update(float /*dt*/) {
    if (!IsFocusable()) {
        state = ButtonState::Disabled;
    } else if (state == ButtonState::Disabled) {
        state = IsFocused() ? ButtonState::Focused : ButtonState::Normal;
    }
    // The caption is never focusable itself, so this is the colour that it shows in.
    caption.SetDisabledColor(IsFocusable() ? ColorF::kWhite : kDisabledCaptionColor);
    // A disabled button's caption follows its text id, such as after a change of language.
    if (!IsFocusable()) caption.ReloadText();
}

template <class ImageItem>
void BasicMenuButton<ImageItem>::Draw(MenuRenderer& renderer) {
    if (drawMode == ButtonDrawMode::Toggle && selected && state != ButtonState::Disabled) state = ButtonState::Pressed;
    if (drawMode != ButtonDrawMode::CaptionOnly && layering != ButtonLayering::NoImage) DrawImages(renderer);
    DrawAtItsPosition(caption, renderer);
}

template <class ImageItem>
void BasicMenuButton<ImageItem>::DrawImages(MenuRenderer& renderer) {
    DrawAtItsPosition(GetImage(state), renderer);
    if (layering == ButtonLayering::NormalOnTop && (state == ButtonState::Focused || state == ButtonState::Pressed)) {
        DrawAtItsPosition(GetImage(ButtonState::Normal), renderer);
    }
}

template <class ImageItem>
void BasicMenuButton<ImageItem>::OnEvent(MenuEvent event) {
    MenuItem::OnEvent(event);
    if (!IsFocusable()) return;
    switch (event) {
    case MenuEvent::FocusGained:
    case MenuEvent::Activated: state = ButtonState::Focused; break;
    case MenuEvent::FocusLost: state = ButtonState::Normal; break;
    case MenuEvent::Pressed: state = ButtonState::Pressed; break;
    default: break;
    }
}

template class BasicMenuButton<MenuImage>;
template class BasicMenuButton<MenuScaleImage>;

void MenuButton::Update(float dt) {
    FitImages();
    BasicMenuButton::Update(dt);
}

}  // namespace tavrolo
