#include "game/frontend/overlays/balance_board_calibration.h"

#include "engine/frame/mouse_cursor.h"
#include "engine/render/device/render_device.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/text/text_display.h"
#include "engine/text/text_manager.h"

namespace tavrolo {
namespace {

constexpr int kCalibrationText = 35000;
constexpr int kFunctionCheckText = 36000;
constexpr int kNoText = -1;

/// Indices into `kPictures`.
enum Picture { kActive, kStepOff, kStepOn, kConnected, kOk, kWarning, kBattery, kSync };
constexpr const char* kPictures[] = {"activ", "StepOff", "StepOn", "connected", "OK", "Warning", "battery", "sync"};

/// By step. The second line of the text has the next id.
constexpr struct {
    int textId;
    Picture picture;
} kSteps[] = {
    {35001, kActive},  {kNoText, kActive},  {35003, kStepOff}, {35005, kStepOff}, {35019, kBattery}, {35007, kStepOn},
    {35009, kWarning}, {35011, kConnected}, {35013, kWarning}, {35015, kOk},      {35017, kWarning},
};

}  // namespace

void BalanceBoardCalibration::LoadTextures() {
    static_assert(std::size(kPictures) == kPictureCount && kSync == kPictureCount - 1);
    static_assert(std::size(kSteps) == static_cast<int>(Step::Failed) + 1);
    ReleaseTextures();
    for (int i = 0; i < kPictureCount; ++i) {
        pictures[i] = TextureManager::Instance().LoadTexture(
            String::CreateFormatted("[CP]/Menu/Textures/wiimote/wii_board_%s.tga", kPictures[i]));
    }
}

void BalanceBoardCalibration::Start(bool isFunctionCheck) {
    variant = isFunctionCheck;
    active = true;
    resetCount = 0;
    readings = {};
    SetStep(Step::SwitchOn);
}

void BalanceBoardCalibration::SetStep(Step newStep) {
    step = newStep;
    if (const int textId = kSteps[static_cast<int>(step)].textId; textId != kNoText) SetStepText(textId, textId + 1);
}

void BalanceBoardCalibration::SetStepText(int firstTextId, int secondTextId) {
    TextManager& texts = TextManager::Instance();
    stepText = texts.GetText(firstTextId) + "[br]" + texts.GetText(secondTextId);
}

void BalanceBoardCalibration::Finish() {
    active = false;
    MouseCursor::Instance().Show(true, true);
}

void BalanceBoardCalibration::Draw() const {
    constexpr float kPictureSide = 128;

    if (!active) return;
    MouseCursor::Instance().Show(false, true);

    const RenderState::Blending blending;
    const DisplayMode screen = RenderDevice::Instance().GetDisplayMode();
    DrawFilledRect(0, 0, screen.width, screen.height, Color32::kBlack);
    if (Texture* picture = pictures[kSteps[static_cast<int>(step)].picture].Get()) {
        DrawTexturedRect((screen.width - kPictureSide) / 2, 50, kPictureSide, kPictureSide, Color32::kWhite, picture);
    }

    TextDisplay& display = TextDisplay::Instance();
    display.DrawText(TextManager::Instance().GetText(variant ? kFunctionCheckText : kCalibrationText), 500, 50, 100,
                     200);
    display.DrawText(stepText, 500, 500, 100, 250);
}

}  // namespace tavrolo
