#pragma once

#include <memory>

#include "baker/figures/canvas.h"
#include "baker/figures/sculpt/surface.h"
#include "baker/figures/skinning.h"

namespace baker {

/// The children of an element that have one name.
std::vector<const Element*> ChildrenCalled(const Element& parent, std::string_view name);
/// The first of them. If there is none, the job fails and the result is an empty element.
const Element& RequireChild(Job& job, const Element& parent, std::string_view name);

/// Something to wear, or a whole extra, as it has been modelled.
struct Piece {
    Mesh mesh;  ///< Without materials. It has no triangles where the choice is to wear nothing.
    Mesh skin;  ///< What it leaves bare of the body. Skin travels with the garment, so none can poke through.
    Canvas canvas;
};

/// Models the pieces of one `<figure>`, which must outlive it and them. Mistakes fail the job.
class Figure {
public:
    Figure(Job& job, const Element& source, const Skeleton& skeleton);

    Piece Build(const Element& piece);

private:
    struct Part {
        const Element* source;
        Shape shape;
        Surface surface;
    };

    Part ReadPart(const Element& source) const;
    void Tessellate(Part& part) const;
    Part BareSkin(const Element& region, const std::vector<Part>& cloth);
    /// Drops the flat cut across the bottom of a part that is lined, so that the lining shows there.
    static void OpenHem(Part& part);
    /// `uvOf` takes a point and the normal of its triangle. The inside is the surface turned inwards, a little within.
    template <class UvOf>
    void Append(Mesh& mesh, const Part& part, const UvOf& uvOf, bool inside = false) const;

    Job& job;
    Skinning skinning;
    Part body;
};

}  // namespace baker
