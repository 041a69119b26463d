#include "game/frontend/startup/loading_popup.h"

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/device/render_state.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"

namespace tavrolo {
namespace {

constexpr float kFadeSeconds = 0.25f;

// Centres and sizes, in the reference screen.
constexpr FloatRect kTipArea{512, 420, 580, 128};
constexpr FloatRect kIconArea{260, 130, 120, 120};
constexpr float kTipBoxMargin = 20;

float PixelsPerUnit() {
    return Vy(1).ToPixels();
}

FloatRect ToPixels(const FloatRect& area) {
    const Vector2 fromScreenCenter = area.Position() - (kReferenceScreenSize + area.Size()) / 2;
    return {UnitConverter::Instance().GetScreenSize() / 2 + fromScreenCenter * PixelsPerUnit(),
            area.Size() * PixelsPerUnit()};
}

void DrawIn(const FloatRect& area, Texture* texture) {
    const FloatRect pixels = ToPixels(area);
    DrawTexturedRect(pixels.x, pixels.y, pixels.width, pixels.height, Color32::kWhite, texture);
}

/// Jumps to 1.1 on each beat, and sinks back to 1 in half of one.
float Pulse(float seconds) {
    const float angle = std::fmod(4 * seconds, kPi);
    return angle >= kHalfPi ? 1 + 0.1f * std::sin(angle) : 1;
}

}  // namespace

void LoadingPopup::Caption::Set(const String& markup, const FloatRect& newArea) {
    // The type grows with the screen as its box does, and has its own size at 720 lines.
    const float scale = PixelsPerUnit() * kReferenceScreenSize.y / 720;
    area = ToPixels(newArea);
    text = TextDisplay::Instance().CreateText(
        String::CreateFormatted("[scale %f %f]%s[/scale]", scale, scale, markup.CStr()));
    TextDisplay::Instance().LayoutText(*text, area.width, area.height);
}

void LoadingPopup::Caption::Draw() const {
    if (text) TextDisplay::Instance().DrawTextObject(*text, area.x, area.y);
}

LoadingPopup::LoadingPopup()
    : icon(TextureManager::Instance().LoadTextureOrMissing("[CP]/Menu/LoadingScreens/speaker.tga")) {
    tipBox.SetUVCenter({0.1f, 0.1f, 0.8f, 0.8f});
    tipBox.SetTexture("[CP]/Menu/LoadingScreens/popupBox.tga");
}

void LoadingPopup::SetMessage(const String& text, const FloatRect& area, bool centred) {
    message.Set(centred ? "[align hcenter][color 255 255 255 255]" + text + "[/color][/align]"
                        : "[align vbottom][align hright][color 255 255 255 255]" + text + "[/color][/align][/align]",
                area);
}

void LoadingPopup::SetTip(const String& text) {
    tip.Set("[align vcenter][color 255 255 255 255]" + text + "[/color][/align]", kTipArea);
}

void LoadingPopup::Show(bool withTip) {
    showTip = withTip;
    phase = Phase::Covering;
    finishRequested = finishing = false;
}

void LoadingPopup::KeepInputOff() const {
    if (savedInput) InputController::Instance().SetAllMappersEnabled(false);
}

void LoadingPopup::Update(float dt) {
    switch (phase) {
    case Phase::Idle: break;
    case Phase::Covering: Cover(dt); break;
    case Phase::Covered:
        InputController::Instance().ApplyEnabledStates(*savedInput);
        savedInput.reset();
        phase = Phase::Picture;
        break;
    case Phase::Picture:
        pulseTime = std::fmod(pulseTime + dt, kPi);
        if (finishing) phase = Phase::Finished;
        finishing = finishRequested;
        break;
    case Phase::Finished: phase = Phase::Revealing; break;
    case Phase::Revealing:
        cover = MaxFloat(cover - dt / kFadeSeconds, 0);
        if (cover == 0) phase = Phase::Revealed;
        break;
    case Phase::Revealed:
        phase = Phase::HandBack;
        MouseCursor::Instance().Show(true);
        MessageServer::Instance().SendMessage("ScreenFader/FinishedFadeIn");
        break;
    case Phase::HandBack: phase = Phase::Idle; break;
    }
    camera.Update(dt);
}

void LoadingPopup::Cover(float dt) {
    if (!savedInput) {
        MouseCursor::Instance().Show(false);
        savedInput = InputController::Instance().GetEnabledStates();
        InputController::Instance().SetAllMappersEnabled(false);
    }
    cover = MinFloat(cover + dt / kFadeSeconds, 1);
    if (cover == 1) phase = Phase::Covered;
}

void LoadingPopup::Render() {
    const ScopedCamera scopedCamera(camera);
    const RenderState::Blending blending;
    const RenderState::CullMode bothSides(Cull::None);
    const RenderState::ZEnable onTop(false);

    // Under the picture too, which does not reach the sides of a very wide screen.
    const Vector2& screen = UnitConverter::Instance().GetScreenSize();
    DrawFilledRect(0, 0, screen.x, screen.y, Color32(ColorF::kBlack.WithAlpha(cover)));
    if (phase == Phase::Picture && !finishing) DrawPicture();
}

void LoadingPopup::DrawPicture() {
    const Vector2 pictureSize = background->GetSize();
    DrawIn({kReferenceScreenSize / 2, pictureSize * (kReferenceScreenSize.y / pictureSize.y)}, background.Get());
    message.Draw();
    if (showTip && tip.text) {
        const FloatRect box(kTipArea.Position(), kTipArea.Size() + Vector2(kTipBoxMargin, kTipBoxMargin) * 2);
        tipBox.Draw(URect(ToPixels(box), Unit::PixelX));
        tip.Draw();
    }
    DrawIn({kIconArea.Position(), kIconArea.Size() * Pulse(pulseTime)}, icon.Get());
}

}  // namespace tavrolo
