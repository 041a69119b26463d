#include "game/dance/hud/score_display.h"

namespace tavrolo {
namespace {

constexpr float kScale = 0.8f;
constexpr float kGoodAbove = 0.75f;
constexpr float kBadBelow = 0.25f;
constexpr float kBlinkBelow = 0.1f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kStarFadeSeconds = 0.5f;

void Fade(float& opacity, bool in, float dt) {
    opacity = ClampFloat(0, opacity + (in ? dt : -dt) / kStarFadeSeconds, 1);
}

void DrawOutlinedText(MenuRenderer& renderer, const URect& area, const String& text) {
    const auto markup = [&](const ColorF& color) {
        const Color32 c(renderer.ModulateColor(color));
        return String::CreateFormatted("[align hcenter][font menuButton][color %i %i %i %i]%s[/color][/font][/align]",
                                       c.R(), c.G(), c.B(), c.A(), text.CStr());
    };
    const String outline = markup(ColorF::kBlack);
    for (const Vector2& offset : CornersOf({-1, -1, 2, 2})) {
        renderer.DrawTextInRect({area.position + UVector2(offset, area.position.x.unit), area.size}, outline);
    }
    renderer.DrawTextInRect(area, markup(ColorF::kWhite));
}

}  // namespace

ScoreDisplay::ScoreDisplay()
    : frame(LoadPicture("ScoreDisplay/score_empty_xbox.TGA")),
      fill(LoadPicture("ScoreDisplay/score_full_xbox.TGA")),
      goodStar(LoadPicture("ScoreDisplay/star_good_xbox.TGA")),
      badStar(LoadPicture("ScoreDisplay/star_bad_xbox.TGA")) {
    const UVector2 gaugeEnd = coolnessPosition + GetTextureSize(frame.Get());
    SetSize({std::max(gaugeEnd.x, goodStarPosition.x), std::max({gaugeEnd.y, goodStarPosition.y, nameArea.Bottom()})});
    SetScale({kScale, kScale});
}

void ScoreDisplay::Serialize(Serializer& serializer) {
    HudItem::Serialize(serializer);
    SerializeInGroup(serializer, "CoolnessPosition", coolnessPosition);
    SerializeInGroup(serializer, "GoodStarPosition", goodStarPosition);
    SerializeInGroup(serializer, "BadStarPosition", badStarPosition);
    SerializeInGroup(serializer, "TextArea", textArea);
    SerializeInGroup(serializer, "NameArea", nameArea);
}

void ScoreDisplay::ResetEffects() {
    performance = 0.5f;
    goodFade = badFade = 0;
}

void ScoreDisplay::Update(float dt) {
    blinkPhase = std::fmod(blinkPhase + dt / kBlinkSeconds, 1.0f);
    badStarLit = performance >= kBlinkBelow || blinkPhase > 0.5f;
    Fade(goodFade, performance > kGoodAbove, dt);
    Fade(badFade, performance < kBadBelow, dt);
}

void ScoreDisplay::Draw(MenuRenderer& renderer) {
    DrawGauge(renderer);
    DrawStar(renderer);
    DrawOutlinedText(renderer, textArea, std::to_string(score));
    DrawOutlinedText(renderer, nameArea, name);
}

void ScoreDisplay::DrawGauge(MenuRenderer& renderer) const {
    // The edge of the fill turns like a needle, about a point below the picture.
    const float top = ClampFloat(0, performance * 1.06f - 0.03f, 1);
    const float bottom = ClampFloat(0, performance * 0.47f + 0.265f, 1);
    DrawWedge(renderer, *fill, coolnessPosition, ColorF::kWhite, {0, top, bottom, 0});
    renderer.DrawTexture(coolnessPosition, frame.Get());
}

void ScoreDisplay::DrawStar(MenuRenderer& renderer) const {
    if (performance >= 0.5f) {
        DrawCentered(renderer, goodStar.Get(), goodStarPosition, White(goodFade), performance);
    } else if (badStarLit) {
        DrawCentered(renderer, badStar.Get(), badStarPosition, White(badFade), 1 - performance);
    }
}

}  // namespace tavrolo
