#pragma once

#include <array>
#include <cstdint>

/// How a dancer's look is divided up. The numbers are saved, and the names are those of the wardrobe's cast members.
namespace tavrolo {

enum class Gender : uint32_t { Female, Male, Dee };

enum class Slot { Base, Hair, Glasses, UpperBody, LowerBody, Shoes };

/// Selects meshes, textures and shader. Anything but `High` counts as `Low`.
enum class Quality { Low, High };

inline constexpr std::array kGenders = {Gender::Female, Gender::Male, Gender::Dee};
inline constexpr std::array kSlots = {Slot::Base,      Slot::Hair,      Slot::Glasses,
                                      Slot::UpperBody, Slot::LowerBody, Slot::Shoes};
inline constexpr int kSlotCount = kSlots.size();

constexpr bool IsGender(Gender gender) {
    return gender <= Gender::Dee;
}

/// Each gives "Unknown" for a value that has no name.
const char* GetGenderName(Gender gender);
const char* GetSlotName(Slot slot);
const char* GetQualityName(Quality quality);

}  // namespace tavrolo
