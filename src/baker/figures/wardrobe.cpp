#include "baker/figures/wardrobe.h"

#include "baker/core/words.h"
#include "baker/figures/figure.h"
#include "baker/markup/markup.h"

namespace baker {
namespace {

// A saved look has eight flags for each slot, and the screen four buttons for colours.
constexpr size_t kMostPieces = 8;
constexpr size_t kMostColorings = 4;

}  // namespace

std::optional<Element> LoadFigureSource(Job& job, std::string_view name) {
    return LoadMarkup(job, "figures/" + std::string(name) + ".xml", "kit/palette.xml");
}

std::vector<const Element*> PiecesOf(Job& job, const Element& figure, std::string_view slot) {
    const Element& holder = RequireChild(job, figure, ToLower(slot));
    const std::vector<const Element*> pieces = ChildrenCalled(holder, "piece");
    if (pieces.empty() || pieces.size() > kMostPieces) job.Fail(holder.where, "a slot holds one to eight pieces");
    for (const Element* piece : pieces) {
        const size_t count = ChildrenCalled(*piece, "coloring").size();
        if (count == 0 || count > kMostColorings) job.Fail(piece->where, "a piece has one to four colourings");
    }
    return pieces;
}

std::string PieceName(std::string_view figure, std::string_view slot, size_t index) {
    return std::string(figure) + '_' + ToLower(slot) + '_' + std::to_string(index);
}

std::string TextureName(const std::string& piece, size_t coloring) {
    return piece + '_' + std::to_string(coloring) + ".tga";
}

}  // namespace baker
