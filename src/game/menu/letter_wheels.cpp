#include "game/menu/letter_wheels.h"

#include <algorithm>

namespace tavrolo {

int LetterWheels::IndexOfLetter(char16_t letter) {
    const auto found = std::find(kAlphabet.begin(), kAlphabet.end(), letter);
    return found == kAlphabet.end() ? 0 : static_cast<int>(found - kAlphabet.begin());
}

void LetterWheels::SetText(String text) {
    text.ToUpper();
    for (int wheel = 0; wheel < kCount; ++wheel) indices[wheel] = IndexOfLetter(text.GetChar(wheel));
}

String LetterWheels::GetText() const {
    String text;
    for (const int index : indices) text += kAlphabet[index];
    return text;
}

void LetterWheels::Turn(int wheel, int direction, bool allowBlank) {
    constexpr int kHighest = std::ssize(kAlphabet) - 1;
    const int lowest = allowBlank ? 0 : 1;
    int& index = indices[wheel];
    if (direction > 0) index = index < kHighest ? index + 1 : lowest;
    if (direction < 0) index = index > lowest ? index - 1 : kHighest;
}

}  // namespace tavrolo
