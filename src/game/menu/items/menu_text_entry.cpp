#include "game/menu/items/menu_text_entry.h"

#include "engine/data/messages/message_server.h"
#include "game/menu/effects/highlight_effects.h"
#include "game/menu/menu.h"
#include "game/menu/menu_input.h"

namespace tavrolo {
namespace {

constexpr float kRepeatSeconds = 0.3f;
constexpr float kCellSize = 50;

struct Arrow {
    int direction;
    float angle;
    const char* clicked;
    const char* held;
};

constexpr Arrow kArrows[] = {
    {1, 0, "TextUp", "TextPressedUp"},
    {-1, 180, "TextDown", "TextPressedDown"},
};

String MessageName(const char* what, int column) {
    return String::CreateFormatted("tavrolo/TextEntry/%s_%i", what, column);
}

}  // namespace

MenuTextEntry::MenuTextEntry() {
    for (int i = 0; i < LetterWheels::kCount; ++i) AddColumn(i);
}

void MenuTextEntry::AddColumn(int newColumn) {
    const float x = -100 + kCellSize * newColumn;
    const URect cell = VRect(x, 0, kCellSize, kCellSize);
    AddChild<MenuText>(std::string_view("TextElement_").substr(newColumn))->SetArea(cell);

    for (const char* picture :
         {"[CP]\\Menu\\Textures\\letter_normal.tga", "[CP]\\Menu\\Textures\\letter_selected.tga"}) {
        auto* background = AddChild<MenuImage>();
        background->SetTexture(picture);
        background->Place(cell, Align::Center, Align::Center);
    }

    for (const Arrow& arrow : kArrows) {
        auto* image = AddChild<MenuImage>();
        image->SetTexture("[CP]\\Menu\\Textures\\arrow_up.tga");
        image->Place(VRect(x, -kCellSize * arrow.direction, 30, 30), Align::Center);
        image->SetAngle(arrow.angle);
        image->SetEventAction(MenuEvent::Activated, MessageName(arrow.clicked, newColumn));
        image->SetEventAction(MenuEvent::Held, MessageName(arrow.held, newColumn));
        image->AddEffect<MenuColorEffect>(MenuEvent::Focused);
        image->SetFocusable();
    }
}

void MenuTextEntry::SetText(const String& text) {
    wheels.SetText(text);
    column = 0;
}

void MenuTextEntry::Step(int direction) {
    // A name never begins with a blank.
    wheels.Turn(column, direction, column > 0);
    repeatTimer = 0;
}

bool MenuTextEntry::OnMessage(MessageId id, const Variant& /*data*/) {
    for (int i = 0; i < LetterWheels::kCount; ++i) {
        for (const Arrow& arrow : kArrows) {
            const bool held = IsMessage(id, MessageName(arrow.held, i));
            if (!held && !IsMessage(id, MessageName(arrow.clicked, i))) continue;

            column = i;
            heldDirection = held ? arrow.direction : 0;
            if (!held) Step(arrow.direction);
            return true;
        }
    }
    return false;
}

void MenuTextEntry::Serialize(Serializer& serializer) {
    MenuItem::Serialize(serializer);
    for (int i = 0; i < LetterWheels::kCount; ++i) {
        SerializePiece(serializer, String::CreateFormatted("Text Element_%i", i), GetLetter(i));
    }
}

bool MenuTextEntry::HandleInput(float /*dt*/) {
    MessageServer& messages = MessageServer::Instance();
    if (IsActionOn(GameAction::kTextEntryConfirm)) {
        messages.SendMessage(kTextEntrySuccessMessage, Variant(GetText()));
    } else if (IsActionOn(GameAction::kMenuEnter)) {
        // Over an arrow or a button, it is that which is meant.
        Menu* menu = GetMenu();
        if (!menu || !menu->IsCursorOverItem()) messages.SendMessage(kTextEntrySuccessMessage, Variant(GetText()));
    } else if (IsActionOn(GameAction::kTextEntryCancel)) {
        messages.SendMessage(kTextEntryCancelMessage);
    }
    ShowLetters();
    return true;
}

void MenuTextEntry::ShowLetters() {
    for (int i = 0; i < LetterWheels::kCount; ++i) {
        const std::string letter(1, wheels.GetLetter(i));
        GetLetter(i).SetText(i == column ? ColorTag(kMenuHighlightColor) + letter + "[/color]" : letter);
        GetChild(i * kPieceCount + kSelectedBackground)->SetVisible(i == column);
    }
}

void MenuTextEntry::Update(float dt) {
    const int direction = std::exchange(heldDirection, 0);
    if (direction == 0) return;
    repeatTimer += dt;
    if (repeatTimer >= kRepeatSeconds) Step(direction);
}

}  // namespace tavrolo
