#pragma once

#include <array>
#include <string_view>

#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The data of the first is the entered `String`.
inline constexpr const char* kTextEntrySuccessMessage = "textentry/success";
inline constexpr const char* kTextEntryCancelMessage = "textentry/cancel";

/// A short name, spelt on wheels that each turn through the alphabet. All start out blank.
class LetterWheels {
public:
    static constexpr int kCount = 4;
    static constexpr std::string_view kAlphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    /// That of the blank for a character that is not in the alphabet.
    static int IndexOfLetter(char16_t letter);

    /// Either case will do.
    void SetText(String text);
    /// Always `kCount` characters, blanks included.
    String GetText() const;
    char GetLetter(int wheel) const { return kAlphabet[indices[wheel]]; }

    /// One letter up or down, by the sign of `direction`, and round at the ends.
    void Turn(int wheel, int direction, bool allowBlank = true);

private:
    std::array<int, kCount> indices{};
};

}  // namespace tavrolo
