#pragma once

#include "game/menu/items/menu_image.h"

namespace tavrolo {

/// Shows which of the four controllers is meant, or runs through them all while that is still open.
class MenuControllerIcon : public MenuImage {
public:
    MenuControllerIcon();

    void SetCycling(bool on);
    /// Any but 0 to 3 leaves the picture as it is.
    void SetIndex(int controller);
    int GetIndex() const { return current; }

    void Update(float dt) override;

private:
    static constexpr int kIconCount = 4;

    std::array<Ref<Texture>, kIconCount> icons;
    int current = 0;
    bool cycling = false;
    float timer = 0;
};

}  // namespace tavrolo
