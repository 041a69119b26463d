#pragma once

#include "game/dance/hud/hud_item.h"

namespace tavrolo {

/// Names and describes the move that is being taught. While it is visible, it follows the move that the song asks for.
class ExplanatorHud : public HudItem {
public:
    static constexpr int kNoExplanation = -1;

    ExplanatorHud();

    /// The slot counts when the first player dances gestures, and the explanation otherwise.
    void SetGesture(int explanation, int slot);

    void Update(float dt) override;
    void Draw(MenuRenderer& renderer) override;

    bool showText = true;

private:
    /// Which of the written explanations, for those who do not dance gestures.
    int explanation = kNoExplanation;
    int gestureSlot = -1;
    String headline = "Gesture Headline";
    String description = "This is a temporary gesture description string";
};

}  // namespace tavrolo
