#include "game/services/wardrobe/wardrobe_types.h"

#include <initializer_list>

namespace tavrolo {
namespace {

template <class Enum>
const char* NameOf(Enum value, std::initializer_list<const char*> names) {
    const auto index = static_cast<unsigned>(value);
    return index < names.size() ? names.begin()[index] : "Unknown";
}

}  // namespace

const char* GetGenderName(Gender gender) {
    return NameOf(gender, {"Female", "Male", "Dee"});
}

const char* GetSlotName(Slot slot) {
    return NameOf(slot, {"Base", "Hair", "Glasses", "UpperBody", "LowerBody", "Shoes"});
}

const char* GetQualityName(Quality quality) {
    return NameOf(quality, {"Low", "High"});
}

}  // namespace tavrolo
