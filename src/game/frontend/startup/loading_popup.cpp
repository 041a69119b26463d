#include "game/frontend/startup/loading_popup.h"

#include "engine/data/messages/message_server.h"
#include "engine/frame/mouse_cursor.h"
#include "engine/render/device/render_device.h"
#include "engine/render/device/render_state.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"

namespace tavrolo {
namespace {

// The beat repeats every quarter of pi seconds; the count starts again well before a float loses precision.
constexpr float kPulsePeriod = 10 * kPi;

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

void DrawIn(const FloatRect& area, Texture* texture, Color32 tint = Color32::kWhite) {
    const FloatRect pixels = ToPixels(area);
    DrawTexturedRect(pixels.x, pixels.y, pixels.width, pixels.height, tint, texture);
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

void LoadingPopup::Setup(const char* backgroundFile, const char* iconFile) {
    const auto load = [](const char* file) {
        return *file ? TextureManager::Instance().LoadTextureOrMissing(file) : Ref<Texture>();
    };
    background = load(backgroundFile);
    icon = load(iconFile);
    camera = std::make_unique<OrthogonalCamera>();
    tipBox = std::make_unique<ScalableElement>();
    tipBox->SetUVCenter({0.1f, 0.1f, 0.8f, 0.8f});
    tipBox->SetTexture("[CP]/Menu/LoadingScreens/popupBox.tga");
    phase = Phase::Idle;
    fadeInTimer = fadeOutTimer = 0;
    alpha = 0;
    finishRequested = finishing = false;
}

void LoadingPopup::Release() {
    background.Reset();
    icon.Reset();
    tipBox.reset();
    message.text.reset();
    tip.text.reset();
    phase = Phase::Idle;
}

void LoadingPopup::SetMessage(const String& text, const FloatRect& area, bool centred) {
    message.Set(centred ? "[align hcenter][color 255 255 255 255]" + text + "[/color][/align]"
                        : "[align vbottom][align hright][color 255 255 255 255]" + text + "[/color][/align][/align]",
                area);
}

void LoadingPopup::SetTip(const String& text) {
    tip.Set("[align vcenter][color 255 255 255 255]" + text + "[/color][/align]", kTipArea);
}

// A switch that comes while the picture is ending starts a picture of its own: the request to end belongs to the
// switch before.
void LoadingPopup::Show() {
    phase = Phase::Covering;
    finishRequested = finishing = false;
}

void LoadingPopup::KeepInputOff() const {
    if (inputOff) InputController::Instance().SetAllMappersEnabled(false);
}

void LoadingPopup::Update(float dt) {
    switch (phase) {
    case Phase::HandBack:
        // Idle at once, so that a switch in the next frame fades in from the start.
        phase = Phase::Idle;
        [[fallthrough]];
    case Phase::Idle:
        finishing = finishRequested = false;
        alpha = 0;
        fadeInTimer = 0;
        inputSaved = false;
        break;
    case Phase::Covering: Cover(dt); break;
    case Phase::Covered:
        phase = Phase::Picture;
        InputController::Instance().ApplyEnabledStates(savedInput);
        inputOff = false;
        break;
    case Phase::Picture: ShowPicture(dt); break;
    case Phase::Finished: phase = Phase::Revealing; break;
    case Phase::Revealing: Reveal(dt); break;
    case Phase::Revealed:
        MouseCursor::Instance().Show(true);
        MessageServer::Instance().SendMessage("ScreenFader/FinishedFadeIn");
        showTip = true;
        phase = Phase::HandBack;
        break;
    }
    camera->Update(dt);
}

void LoadingPopup::Cover(float dt) {
    if (!inputSaved) {
        inputSaved = inputOff = true;
        MouseCursor::Instance().Show(false);
        savedInput = InputController::Instance().GetEnabledStates();
        InputController::Instance().SetAllMappersEnabled(false);
    }
    fadeInTimer = MinFloat(MaxFloat(fadeInTimer + dt, 0), kFadeInSeconds);
    alpha = static_cast<uint8_t>(255 * fadeInTimer / kFadeInSeconds);
    if (alpha == 255) phase = Phase::Covered;
}

void LoadingPopup::ShowPicture(float dt) {
    pulseTime += dt;
    if (pulseTime >= kPulsePeriod) pulseTime = 0;
    if (finishing) {
        fadeOutTimer = 0;
        finishing = false;
        alpha = 255;
        phase = Phase::Finished;
    }
    // So that the picture ends a frame after the request.
    if (finishRequested) finishing = true;
}

void LoadingPopup::Reveal(float dt) {
    fadeOutTimer = MinFloat(MaxFloat(fadeOutTimer + dt, 0), kFadeOutSeconds);
    alpha = static_cast<uint8_t>(255 - 255 * fadeOutTimer / kFadeOutSeconds);
    if (alpha == 0) phase = Phase::Revealed;
}

void LoadingPopup::Render() {
    RenderDevice& device = RenderDevice::Instance();
    RenderWindow& window = device.GetMainWindow();
    window.Bind();
    device.BeginScene();
    {
        const ScopedCamera scopedCamera(*camera);
        const RenderState::Blending blending;
        const RenderState::ZWriteEnable keepDepth(false);
        const RenderState::CullMode bothSides(Cull::None);
        const RenderState::ZEnable onTop(false);
        if (phase == Phase::Picture && !finishing) {
            DrawPicture();
        } else {
            DrawBlack();
        }
    }
    device.EndScene();
    window.RequestResolve();
}

void LoadingPopup::DrawBlack() const {
    const Vector2& screen = UnitConverter::Instance().GetScreenSize();
    DrawFilledRect(0, 0, screen.x, screen.y, Color32(0, 0, 0, alpha));
}

void LoadingPopup::DrawPicture() {
    if (background) {
        const Vector2 pictureSize = background->GetSize();
        DrawIn({kReferenceScreenSize / 2, pictureSize * (kReferenceScreenSize.y / pictureSize.y)}, background.Get(),
               Color32(255, 255, 255, alpha));
    } else {
        DrawBlack();
    }
    message.Draw();
    if (showTip && tip.text && tipBox) {
        const FloatRect box(kTipArea.Position(), kTipArea.Size() + Vector2(kTipBoxMargin, kTipBoxMargin) * 2);
        tipBox->Draw(URect(ToPixels(box), Unit::PixelX));
        tip.Draw();
    }
    if (icon) DrawIn({kIconArea.Position(), kIconArea.Size() * Pulse(pulseTime)}, icon.Get());
}

}  // namespace tavrolo
