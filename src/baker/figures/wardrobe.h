#pragma once

#include <optional>

#include "baker/markup/element.h"

/// What the jobs that bake figures agree on: where the sources are, and what the results are called.
namespace baker {

inline constexpr std::string_view kFigureNames[] = {"female", "male"};
inline constexpr std::string_view kSlotNames[] = {"Base", "Hair", "Glasses", "UpperBody", "LowerBody", "Shoes"};

/// The root of content/figures/NAME.xml.
std::optional<Element> LoadFigureSource(Job& job, std::string_view name);

/// The `<piece>`s of a slot, in the order in which the game numbers them. There must be one to eight, each with one
/// to four colourings, or the job fails.
std::vector<const Element*> PiecesOf(Job& job, const Element& figure, std::string_view slot);

/// Such as "female_hair_3".
std::string PieceName(std::string_view figure, std::string_view slot, size_t index);
std::string TextureName(const std::string& piece, size_t coloring);

}  // namespace baker
