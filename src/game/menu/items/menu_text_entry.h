#pragma once

#include "engine/data/messages/message_listener.h"
#include "game/menu/items/menu_image.h"
#include "game/menu/items/menu_text.h"
#include "game/menu/letter_wheels.h"

namespace tavrolo {

/// Enters a short name, with arrows above and below each letter. It answers with `kTextEntrySuccessMessage` or
/// `kTextEntryCancelMessage`, and leaves closing to its owner.
///
/// The arrows work through messages, which the owner must pass on to `OnMessage`.
class MenuTextEntry : public MenuItem {
public:
    MenuTextEntry();

    /// Also goes back to the first column.
    void SetText(const String& text);
    String GetText() const { return wheels.GetText(); }
    /// Where the letter stands in the alphabet; that of the blank for any other character.
    static int IndexOfLetter(char16_t letter) { return LetterWheels::IndexOfLetter(letter); }

    virtual bool OnMessage(MessageId id, const Variant& data);
    void Serialize(Serializer& serializer) override;
    bool HandleInput(float dt) override;
    void Update(float dt) override;
    /// Draws nothing itself: its columns are children, which draw themselves.
    void Draw(MenuRenderer& /*renderer*/) override {}

private:
    /// The children that each column has, in order.
    enum Piece { kLetter, kBackground, kSelectedBackground, kUpArrow, kDownArrow, kPieceCount };

    MenuText& GetLetter(int ofColumn) const { return *GetChild<MenuText>(ofColumn * kPieceCount + kLetter); }
    void AddColumn(int newColumn);
    void Step(int direction);
    void ShowLetters();

    LetterWheels wheels;
    int column = 0;
    /// +1 or -1 in a frame in which an arrow is held.
    int heldDirection = 0;
    float repeatTimer = 0;
};

}  // namespace tavrolo
