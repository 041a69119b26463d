#include <algorithm>

#include "baker/core/words.h"
#include "baker/figures/sculpt/shape.h"

namespace baker {
namespace {

constexpr float kEndless = 1e9f;
constexpr int kStepsPerSpan = 4;

std::vector<float> ReadFloats(const Element& element, std::string_view attribute) {
    const std::vector<double> numbers = ParseNumbers(element.Get(attribute)).value_or(std::vector<double>());
    return {numbers.begin(), numbers.end()};
}

float ReadFloat(Job& job, const Element& element, std::string_view attribute) {
    return static_cast<float>(element.Number(job, attribute, 0));
}

/// A smooth curve that passes `b` at 0 and `c` at 1.
template <class T>
T Spline(const T& a, const T& b, const T& c, const T& d, float t) {
    return b + ((c - a) + ((a * 2 - b * 5 + c * 4 - d) + ((b - c) * 3 + d - a) * t) * t) * (t / 2);
}

}  // namespace

Vector3 ReadVector(Job& job, const Element& element, std::string_view attribute, const Vector3& fallback) {
    if (!element.Find(attribute)) return fallback;
    const std::vector<float> numbers = ReadFloats(element, attribute);
    if (numbers.size() == 1) return {numbers[0], numbers[0], numbers[0]};
    if (numbers.size() == 3) return {numbers[0], numbers[1], numbers[2]};
    job.Fail(element.where, "\"" + std::string(attribute) + "\" takes one number or three");
    return fallback;
}

Quaternion ReadTurn(Job& job, const Element& element) {
    using namespace orvandel;
    const Vector3 angles = ReadVector(job, element, "turn") * DegreesToRadians(1);
    return Quaternion(kAxisY, angles.y) * Quaternion(kAxisZ, angles.z) * Quaternion(kAxisX, angles.x);
}

Shape Shape::Read(Job& job, const Element& holder) {
    Shape group;
    for (const Element& child : holder.children) group.members.push_back(ReadMember(job, child));
    return group;
}

Shape Shape::ReadMember(Job& job, const Element& element) {
    element.AllowOnly(
        job, {"at", "turn", "scale", "mirror", "role", "blend", "grow", "pleats", "r", "round", "through", "towards"});
    Shape shape = Read(job, element);
    shape.ReadForm(job, element);

    constexpr std::string_view kRoles[] = {"add", "cut", "carve", "keep"};
    const auto* role = std::ranges::find(kRoles, element.Get("role", "add"));
    if (role == std::end(kRoles)) job.Fail(element.where, "a role is add, cut, carve or keep");
    shape.role = static_cast<Role>((role - kRoles) % std::ssize(kRoles));

    const Vector3 scale = ReadVector(job, element, "scale", {1, 1, 1});
    const Quaternion turn = ReadTurn(job, element);
    shape.mirrored = element.Get("mirror") == "true";
    shape.origin = ReadVector(job, element, "at");
    shape.unturn = turn.Inverted();
    shape.inverseScale = {1 / scale.x, 1 / scale.y, 1 / scale.z};
    shape.leastScale = std::min({scale.x, scale.y, scale.z});
    shape.blend = ReadFloat(job, element, "blend");
    shape.grow = ReadFloat(job, element, "grow");
    if (element.Find("pleats")) {
        const std::vector<double> pleats = element.Numbers(job, "pleats", 2);
        shape.pleats = {static_cast<float>(pleats[0]), static_cast<float>(pleats[1])};
    }

    shape.reach = shape.LocalReach() * std::max({scale.x, scale.y, scale.z}) + shape.grow;
    shape.reach *= 1 + shape.pleats.y / 10;
    const Vector3 middle = shape.knots.empty() ? Vector3() : shape.knots[shape.knots.size() / 2].at;
    shape.centre = shape.origin + turn.Rotate(middle.Scaled(scale));
    return shape;
}

void Shape::ReadForm(Job& job, const Element& element) {
    size = ReadVector(job, element, "r", {1, 1, 1});
    rounding = ReadFloat(job, element, "round");
    if (element.name == "ball") {
        kind = Kind::Ball;
    } else if (element.name == "box") {
        kind = Kind::Box;
    } else if (element.name == "ring") {
        kind = Kind::Ring;
    } else if (element.name == "limb") {
        kind = Kind::Limb;
        knots = Smoothed(ReadKnots(job, element));
    } else if (element.name == "beyond") {
        kind = Kind::Beyond;
        size = ReadVector(job, element, "towards", orvandel::kAxisY).Normalized();
    } else if (element.name != "group") {
        job.Fail(element.where, "<" + element.name + "> is not a shape");
    }
}

std::vector<Shape::Knot> Shape::ReadKnots(Job& job, const Element& element) {
    const std::vector<float> numbers = ReadFloats(element, "through");
    if (numbers.size() < 8 || numbers.size() % 4 != 0) {
        job.Fail(element.where, "a limb goes through two or more of \"x y z radius\"");
        return {};
    }
    std::vector<Knot> knots;
    for (size_t i = 0; i < numbers.size(); i += 4) {
        knots.push_back({{numbers[i], numbers[i + 1], numbers[i + 2]}, numbers[i + 3]});
    }
    return knots;
}

std::vector<Shape::Knot> Shape::Smoothed(const std::vector<Knot>& knots) {
    if (knots.size() < 3) return knots;
    std::vector<Knot> fine = {knots.front()};
    for (size_t i = 1; i < knots.size(); ++i) {
        const Knot &a = knots[i < 2 ? 0 : i - 2], &b = knots[i - 1];
        const Knot &c = knots[i], &d = knots[std::min(i + 1, knots.size() - 1)];
        for (int step = 1; step <= kStepsPerSpan; ++step) {
            const float t = static_cast<float>(step) / kStepsPerSpan;
            fine.push_back({Spline(a.at, b.at, c.at, d.at, t), Spline(a.radius, b.radius, c.radius, d.radius, t)});
        }
    }
    return fine;
}

/// From the middle knot of a limb, and from the origin of anything else.
float Shape::LocalReach() const {
    if (kind == Kind::Beyond) return kEndless;
    float farthest = kind == Kind::Group || kind == Kind::Limb ? 0 : size.Length() + rounding;
    for (const Knot& knot : knots) {
        farthest = std::max(farthest, (knot.at - knots[knots.size() / 2].at).Length() + knot.radius);
    }
    for (const Shape& member : members)
        farthest = std::max(farthest, member.centre.Length() + member.reach + member.blend);
    return farthest;
}

}  // namespace baker
