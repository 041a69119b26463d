#pragma once

#include "baker/figures/sculpt/shape.h"

namespace baker {

/// Says which bones move a point, from how near it is to the flesh round each. That depends on nothing but the place,
/// so cloth moves with the skin under it.
class Skinning {
public:
    /// Reads a `<flesh>` element. A bone that the skeleton lacks fails the job.
    Skinning(Job& job, const Element& flesh, const Skeleton& skeleton);

    /// `softness` is the difference in distance, in centimetres, over which one bone gives way to the next. Only the
    /// bones named take part, or, if there are none, all but those marked `named`.
    std::array<Influence, 4> At(const Vector3& point, float softness, const std::vector<std::string>& only) const;

private:
    struct Flesh {
        std::string name;
        int bone;
        float side;      // -1 left, 1 right, 0 neither.
        bool onlyNamed;  // Hanging hair's bones move nothing that does not name them.
        Shape shape;
    };

    std::vector<Flesh> bones;
};

}  // namespace baker
