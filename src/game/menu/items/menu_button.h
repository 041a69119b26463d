#pragma once

#include "game/menu/items/menu_scale_image.h"
#include "game/menu/items/menu_text.h"

namespace tavrolo {

enum class ButtonState { Normal, Disabled, Focused, Pressed };

enum class ButtonLayering {
    StateOnly,
    NormalOnTop,  ///< The state's image lies behind the normal one.
    NoImage,
};

enum class ButtonDrawMode {
    Push,
    Toggle,  ///< Looks pressed while it is selected.
    CaptionOnly,
};

/// A push button: an image for each state, and a caption. It draws these itself; they are not its children. It is
/// disabled while it is not focusable, and what it does is its action for `MenuEvent::Activated`.
template <class ImageItem>
class BasicMenuButton : public MenuItem {
public:
    BasicMenuButton();

    void SetText(std::string_view text) { caption.SetText(text); }
    void SetTextId(int id) { caption.SetTextId(id); }
    MenuText& GetCaption() { return caption; }
    const MenuText& GetCaption() const { return caption; }

    ImageItem& GetImage(ButtonState of) { return images[static_cast<int>(of)]; }
    void SetImageColor(const ColorF& color, ButtonState of) { GetImage(of).SetColor(color); }
    void SetImageTexture(String name, ButtonState of) { GetImage(of).SetTexture(std::move(name)); }
    void SetImageTexture(String name, Ref<Texture> loaded, ButtonState of) {
        GetImage(of).SetTexture(std::move(name), std::move(loaded));
    }
    /// Gives every image the button's size.
    void FitImages();

    void SetSelected(bool on);
    bool IsSelected() const { return selected; }
    void SetState(ButtonState value) { state = value; }
    ButtonState GetState() const { return state; }
    void SetLayering(ButtonLayering value) { layering = value; }
    void SetDrawMode(ButtonDrawMode value) { drawMode = value; }

    void Serialize(Serializer& serializer) override;
    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;
    void OnEvent(MenuEvent event) override;

private:
    void DrawImages(MenuRenderer& renderer);

    std::array<ImageItem, 4> images;
    MenuText caption;
    ButtonState state = ButtonState::Normal;
    ButtonLayering layering = ButtonLayering::StateOnly;
    ButtonDrawMode drawMode = ButtonDrawMode::Push;
    bool useAreaForAllImages = true;
    bool selected = false;
};

extern template class BasicMenuButton<MenuImage>;
extern template class BasicMenuButton<MenuScaleImage>;

/// Its images always have the button's size.
class MenuButton : public BasicMenuButton<MenuImage> {
public:
    void Update(float dt) override;
};

/// Its nine-part images take the button's size only when it is loaded, or from `FitImages`.
class MenuScaleButton : public BasicMenuButton<MenuScaleImage> {};

}  // namespace tavrolo
