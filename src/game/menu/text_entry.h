#pragma once

#include "game/menu/letter_wheels.h"

namespace tavrolo {

/// A bare name entry for the developer tools, which covers the screen and needs no menu. It is worked with the
/// "textentry" actions and answers with `kTextEntrySuccessMessage` or `kTextEntryCancelMessage`.
class TextEntry {
public:
    void Activate(const String& text);
    void Deactivate() { active = false; }
    bool IsActive() const { return active; }
    String GetText() const { return wheels.GetText(); }

    /// Reads the "textentry" actions. Neither does anything while the entry is inactive.
    void Update(float dt);
    void Draw() const;

private:
    LetterWheels wheels;
    int cursor = 0;
    bool active = false;
};

}  // namespace tavrolo
