#pragma once

#include <vector>

#include "baker/markup/element.h"
#include "baker/snw/scene.h"

namespace baker {

/// A solid, known by the signed distance to its surface in centimetres: a primitive, or a group whose members are
/// melted together or taken away in order. docs/figures.md describes how one is written. Mistakes fail the job.
class Shape {
public:
    /// The union of the shapes inside `holder`, whose own attributes are not looked at.
    static Shape Read(Job& job, const Element& holder);

    /// Negative inside. Exact near the surface, and elsewhere a fair guess.
    float Distance(const Vector3& point) const { return Evaluate(point, true); }

    /// The outward direction as if nothing had been cut off, so that cloth is shaded evenly right up to its hem.
    Vector3 Normal(const Vector3& point, float smoothing) const;

private:
    enum class Kind { Group, Ball, Box, Ring, Limb, Beyond };
    enum class Role { Add, Cut, Carve, Keep };

    struct Knot {
        Vector3 at;
        float radius;
    };

    static Shape ReadMember(Job& job, const Element& element);
    static std::vector<Knot> ReadKnots(Job& job, const Element& element);
    static std::vector<Knot> Smoothed(const std::vector<Knot>& knots);
    void ReadForm(Job& job, const Element& element);
    float LocalReach() const;

    float Evaluate(Vector3 point, bool withCuts) const;
    float LocalDistance(const Vector3& point, bool withCuts) const;
    float GroupDistance(const Vector3& point, bool withCuts) const;
    float LimbDistance(const Vector3& point) const;

    Kind kind = Kind::Group;
    Role role = Role::Add;
    bool mirrored = false;
    Vector3 origin;
    Quaternion unturn;
    Vector3 inverseScale{1, 1, 1};
    float leastScale = 1;
    float blend = 0;
    float grow = 0;
    Vector2 pleats;  // How many round the Y axis, and how deep at ten centimetres from it.
    Vector3 size;    // Radii, half sides, or the direction of a half-space.
    float rounding = 0;
    std::vector<Knot> knots;
    std::vector<Shape> members;

    // A sphere round the solid, in the space of its group, which saves looking at what is far away.
    Vector3 centre;
    float reach = 0;
};

/// An attribute of three numbers, or of one that stands for all three.
Vector3 ReadVector(Job& job, const Element& element, std::string_view attribute, const Vector3& fallback = {});

/// Degrees about X, then Z, then Y.
Quaternion ReadTurn(Job& job, const Element& element);

}  // namespace baker
