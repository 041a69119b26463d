#include "game/dance/hud/explanator_hud.h"

#include "engine/text/text_manager.h"
#include "game/dance/gestures/gesture_manager.h"
#include "game/services/rules/game_logic.h"

namespace tavrolo {
namespace {

constexpr int kFirstHeadlineId = 50830;
constexpr int kFirstDescriptionId = 50900;

void DrawParagraph(MenuRenderer& renderer, const URect& area, const String& text, double scale) {
    const int alpha = Color32(renderer.ModulateColor(ColorF::kBlack)).A();
    renderer.DrawTextInRect(
        area, String::CreateFormatted("[font menuButton][scale %f %f][color 255 255 255 %d]%s[/color][/scale][/font]",
                                      scale, scale, alpha, text.CStr()));
}

}  // namespace

ExplanatorHud::ExplanatorHud() {
    Place(VRect(0, 0, 600, 600), Align::Top, Align::Top);
}

void ExplanatorHud::SetGesture(int explanationIndex, int slot) {
    explanation = explanationIndex;
    gestureSlot = slot;
    if (GameLogic::Instance().UsesGestures(0)) {
        headline = GestureManager::GetGestureTitle(slot);
        description = GestureManager::GetGestureDescription(slot);
    } else {
        headline = TextManager::Instance().GetText(kFirstHeadlineId + explanation);
        description = TextManager::Instance().GetText(kFirstDescriptionId + explanation);
    }
}

void ExplanatorHud::Update(float /*dt*/) {
    if (!IsVisible() || !GameLogic::Instance().UsesGestures(0)) return;
    const GestureManager& gestures = GestureManager::Instance();
    if (gestures.GetActiveGesture(0) && gestures.GetActiveSlot() != gestureSlot) {
        SetGesture(kNoExplanation, gestures.GetActiveSlot());
    }
}

void ExplanatorHud::Draw(MenuRenderer& renderer) {
    if (!showText) return;
    DrawParagraph(renderer, VRect(0, 100, 600, 30), headline, 1);
    DrawParagraph(renderer, VRect(0, 200, 600, 300), description, 0.7);
}

}  // namespace tavrolo
