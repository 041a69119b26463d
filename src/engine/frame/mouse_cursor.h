#pragma once

#include <atomic>
#include <map>
#include <string_view>

#include "engine/foundation/singleton.h"
#include "engine/render/resources/texture.h"

namespace orvandel {

/// The pointer, which the game draws itself. It starts enabled and shown. For one thread at a time, except that a
/// state may show or hide it while it loads.
class MouseCursor : public Singleton<MouseCursor> {
public:
    MouseCursor();

    /// `hotSpot` is the pixel of the picture that points. A picture that cannot be loaded is reported and left out.
    void AddCursor(std::string_view name, std::string_view imageFile, const Vector2& hotSpot);

    /// An unknown name changes nothing.
    void SetCursor(std::string_view name);
    bool HasCursor() const { return current != nullptr; }

    /// Counts up or down; the cursor shows while the count is not negative. With `force`, the count goes straight to
    /// where this call decides, however many others came before.
    void Show(bool show, bool force = false);

    void SetEnabled(bool enable) { enabled = enable; }
    bool IsEnabled() const { return enabled; }

    bool IsShown() const { return showCounter >= 0; }
    /// Enabled and shown, which is when menus follow it.
    bool IsVisible() const { return enabled && IsShown(); }

    /// Follows the mouse. The runner calls it once a frame.
    void Update();

    /// Draws over the back buffer, with a camera and state of its own.
    void Render();

private:
    struct Picture {
        Ref<Texture> texture;
        Vector2 hotSpot;
    };
    using Pictures = std::map<std::string, Picture, std::less<>>;

    Pictures pictures;
    const Pictures::value_type* current = nullptr;
    Vector2 position;
    /// Until then there is no telling where the mouse is, and a player with a pad never wants to see it.
    bool hasMoved = false;
    bool enabled = true;
    /// Shown and hidden from the loader thread too.
    std::atomic<int> showCounter = 0;
};

}  // namespace orvandel
