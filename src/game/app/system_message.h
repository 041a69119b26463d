#pragma once

#include "engine/foundation/math/rect.h"
#include "game/services/rules/game_settings.h"

namespace tavrolo {

/// A notice from the system that covers the screen, and pauses the game for as long as it does. Nothing on this
/// platform raises one.
struct SystemMessage {
    void Init(int screenWidth, int screenHeight) {
        const int margin = screenWidth / 16;
        area = {margin, margin, screenWidth - 2 * margin, screenHeight - 2 * margin};
    }

    /// Holds nothing that needs releasing.
    void Deinit() {}

    void Update() const { GameSettings::Instance().SetSystemMessageShown(shown); }

    bool shown = false;
    String text;
    IntRect area;
};

}  // namespace tavrolo
