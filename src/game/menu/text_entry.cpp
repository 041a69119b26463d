#include "game/menu/text_entry.h"

#include "engine/data/messages/message_server.h"
#include "engine/render/device/render_device.h"
#include "engine/render/immediate_draw.h"
#include "engine/text/text_display.h"
#include "game/menu/menu_input.h"

namespace tavrolo {

void TextEntry::Activate(const String& text) {
    wheels.SetText(text);
    cursor = 0;
    active = true;
}

void TextEntry::Update(float /*dt*/) {
    if (!active) return;
    if (IsActionOn(GameAction::kTextEntryLeft)) {
        cursor = std::max(cursor - 1, 0);
    } else if (IsActionOn(GameAction::kTextEntryRight)) {
        cursor = std::min(cursor + 1, LetterWheels::kCount - 1);
    } else if (IsActionOn(GameAction::kTextEntryUp)) {
        wheels.Turn(cursor, 1);
    } else if (IsActionOn(GameAction::kTextEntryDown)) {
        wheels.Turn(cursor, -1);
    } else if (IsActionOn(GameAction::kTextEntryConfirm) || IsActionOn(GameAction::kMenuEnter)) {
        MessageServer::Instance().SendMessage(kTextEntrySuccessMessage, Variant(GetText()));
    } else if (IsActionOn(GameAction::kTextEntryCancel)) {
        MessageServer::Instance().SendMessage(kTextEntryCancelMessage);
    }
}

void TextEntry::Draw() const {
    constexpr float kLeft = 300, kTop = 200, kPitch = 20;
    if (!active) return;

    const RenderDevice& device = RenderDevice::Instance();
    DrawFilledRect(0, 0, device.GetWidth(), device.GetHeight(), Color32::kBlack);
    for (int wheel = 0; wheel < LetterWheels::kCount; ++wheel) {
        const String letter = String::CreateFormatted("[font menuButton]%c[/font]", wheels.GetLetter(wheel));
        TextDisplay::Instance().DrawText(letter, 100, 50, kLeft + kPitch * wheel, kTop);
    }
    DrawFilledRect(kLeft + kPitch * cursor, kTop + 20, 15, 5, Color32::kWhite);
}

}  // namespace tavrolo
