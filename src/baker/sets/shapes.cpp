#include "baker/sets/shapes.h"

#include <algorithm>

#include "baker/core/words.h"
#include "baker/sets/attributes.h"
#include "engine/foundation/math/bounds.h"

namespace baker {
namespace {

using orvandel::kAxisX;
using orvandel::kAxisY;
using orvandel::kAxisZ;
using orvandel::kPi;

float Share(size_t index, size_t count) {
    return static_cast<float>(index) / static_cast<float>(count);
}

/// A convex polygon. `places` are its corners within the chart.
Patch Polygon(const Chart& chart, std::span<const Vector2> places) {
    Patch patch;
    patch.chart = chart;
    patch.size = {chart.across.Length(), chart.down.Length()};
    for (const Vector2& place : places) {
        patch.vertices.push_back({.position = chart.origin + chart.across * place.x + chart.down * place.y,
                                  .normal = chart.across.Cross(chart.down).Normalized(),
                                  .uv = place,
                                  .lightmapUv = place});
    }
    for (uint32_t i = 2; i < places.size(); ++i) patch.indices.insert(patch.indices.end(), {0, i - 1, i});
    return patch;
}

Patch Rectangle(const Vector3& centre, const Vector3& across, const Vector3& down) {
    constexpr Vector2 kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return Polygon({centre - across / 2 - down / 2, across, down}, kCorners);
}

/// Sweeps a circle of `sides` points through `rows` stations. `place(row, angle)` gives position and normal.
template <class Place>
Patch Sweep(size_t rows, size_t sides, const Vector2& size, Place place) {
    Patch patch;
    patch.size = size;
    for (size_t row = 0; row < rows; ++row) {
        for (size_t side = 0; side <= sides; ++side) {
            const auto here = static_cast<uint32_t>(patch.vertices.size());
            MeshVertex& vertex = patch.vertices.emplace_back();
            std::tie(vertex.position, vertex.normal) = place(row, 2 * kPi * Share(side, sides));
            vertex.uv = {Share(side, sides), 1 - Share(row, rows - 1)};
            if (row == 0 || side == 0) continue;
            const auto below = static_cast<uint32_t>(here - sides - 1);
            patch.indices.insert(patch.indices.end(), {here, here - 1, below, below, here - 1, below - 1});
        }
    }
    return patch;
}

/// Turns a profile of (radius, height) about the Y axis. Walking up the profile, outside is away from the axis.
Patch Revolve(std::span<const Vector2> profile, size_t sides) {
    const Vector2 size(2 * kPi * profile[profile.size() / 2].x, (profile.back() - profile.front()).Length());
    return Sweep(profile.size(), sides, size, [&](size_t row, float angle) {
        const Vector2 slope =
            (profile[std::min(row + 1, profile.size() - 1)] - profile[row ? row - 1 : 0]).Normalized();
        const Vector3 outward(-std::sin(angle), 0, std::cos(angle));
        return std::pair(outward * profile[row].x + kAxisY * profile[row].y, outward * slope.y - kAxisY * slope.x);
    });
}

Patch Disc(float radius, float height, size_t sides) {
    std::vector<Vector2> places;
    for (size_t side = 0; side < sides; ++side) {
        const float angle = 2 * kPi * Share(side, sides);
        places.emplace_back(0.5f + 0.5f * std::sin(angle), 0.5f - 0.5f * std::cos(angle));
    }
    return Polygon({{-radius, height, radius}, kAxisX * 2 * radius, kAxisZ * -2 * radius}, places);
}

Patch Pipe(std::span<const Vector3> path, float radius, size_t sides) {
    Vector3 right, up;
    orvandel::MakeOrthonormalBasis(right, up, path[1] - path[0]);
    const Vector2 size(2 * kPi * radius, (path.back() - path.front()).Length());
    return Sweep(path.size(), sides, size, [&](size_t row, float angle) {
        const Vector3 before = row > 0 ? (path[row] - path[row - 1]).Normalized() : Vector3();
        const Vector3 after = row + 1 < path.size() ? (path[row + 1] - path[row]).Normalized() : Vector3();
        const Vector3 along = (before + after).Normalized();
        // Carrying the frame from station to station keeps the pipe from twisting.
        right = (right - along * right.Dot(along)).Normalized();
        const Vector3 normal = right * std::cos(angle) + along.Cross(right) * std::sin(angle);
        return std::pair(path[row] + normal * radius, normal);
    });
}

size_t ReadSides(Job& job, const Element& element, float fallback) {
    return static_cast<size_t>(std::max(3.0f, ReadFloat(job, element, "sides", fallback)));
}

/// At least two points of `dimensions` numbers each, or none.
std::vector<Vector3> ReadPoints(Job& job, const Element& element, size_t dimensions) {
    const auto numbers = ParseNumbers(element.Require(job, "points"));
    if (!numbers || numbers->size() % dimensions != 0 || numbers->size() < 2 * dimensions) {
        job.Fail(element.where, "points must be two or more groups of " + std::to_string(dimensions) + " numbers");
        return {};
    }
    std::vector<Vector3> points(numbers->size() / dimensions);
    for (size_t i = 0; i < numbers->size(); ++i) {
        points[i / dimensions][static_cast<int>(i % dimensions)] = static_cast<float>((*numbers)[i]);
    }
    return points;
}

Shape BuildPanel(Job& job, const Element& element) {
    const Vector2 size = ReadPair(job, element, "size");
    return {Rectangle({}, kAxisX * size.x, kAxisY * -size.y)};
}

Shape BuildFloor(Job& job, const Element& element) {
    const Vector2 size = ReadPair(job, element, "size");
    return {Rectangle({}, kAxisX * size.x, kAxisZ * -size.y)};
}

Shape BuildBox(Job& job, const Element& element) {
    const Vector3 size = ReadTriple(job, element, "size");
    const Vector3 x = kAxisX * size.x, y = kAxisY * size.y, z = kAxisZ * size.z;
    return {Rectangle((y - z) / 2, x, -y), Rectangle((y + z) / 2, -x, -y),
            Rectangle((y + x) / 2, z, -y), Rectangle((y - x) / 2, -z, -y),
            Rectangle(y, x, -z),           Rectangle({}, x, z)};
}

Shape BuildPrism(Job& job, const Element& element) {
    const std::vector<Vector3> outline = ReadPoints(job, element, 2);
    const Vector3 depth = kAxisZ * ReadFloat(job, element, "depth", 1);
    orvandel::BoundingBox box;
    for (const Vector3& point : outline) box.Merge(point);
    const Vector3 size = box.maximum - box.minimum;

    Shape shape;
    Vector3 middle;
    for (const Vector3& point : outline) middle += point / static_cast<float>(outline.size());
    std::vector<Vector2> front, back;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector3 from = outline[i], to = outline[(i + 1) % outline.size()];
        const bool outward = depth.Cross(to - from).Dot(from - middle) > 0;
        shape.push_back(Rectangle((from + to) / 2, outward ? depth : -depth, to - from));
        front.emplace_back((from.x - box.minimum.x) / size.x, (box.maximum.y - from.y) / size.y);
        back.emplace_back(1 - front.back().x, front.back().y);
    }
    shape.push_back(Polygon({box.maximum - kAxisX * size.x - depth / 2, kAxisX * size.x, kAxisY * -size.y}, front));
    shape.push_back(Polygon({box.maximum + depth / 2, kAxisX * -size.x, kAxisY * -size.y}, back));
    return shape;
}

Shape BuildDisc(Job& job, const Element& element) {
    return {Disc(ReadFloat(job, element, "radius", 1), 0, ReadSides(job, element, 48))};
}

Shape BuildCylinder(Job& job, const Element& element) {
    const float radius = ReadFloat(job, element, "radius", 1), height = ReadFloat(job, element, "height", 1);
    const size_t sides = ReadSides(job, element, 14);
    const Vector2 profile[] = {{radius, 0}, {radius, height}};
    return {Revolve(profile, sides), Disc(radius, height, sides)};
}

Shape BuildLathe(Job& job, const Element& element) {
    std::vector<Vector2> profile;
    for (const Vector3& point : ReadPoints(job, element, 2)) profile.emplace_back(point.x, point.y);
    if (profile.empty()) return {};
    return {Revolve(profile, ReadSides(job, element, 14))};
}

Shape BuildBall(Job& job, const Element& element) {
    const float radius = ReadFloat(job, element, "radius", 1);
    const size_t sides = ReadSides(job, element, 12), rows = (sides + 1) / 2;
    std::vector<Vector2> profile;
    for (size_t row = 0; row <= rows; ++row) {
        profile.push_back(Vector2(std::sin(kPi * Share(row, rows)), -std::cos(kPi * Share(row, rows))) * radius);
    }
    return {Revolve(profile, sides)};
}

Shape BuildDome(Job& job, const Element& element) {
    Shape shape = BuildBall(job, element);
    for (MeshVertex& vertex : shape.front().vertices) vertex.normal = -vertex.normal;
    return shape;
}

Shape BuildTube(Job& job, const Element& element) {
    const std::vector<Vector3> path = ReadPoints(job, element, 3);
    if (path.empty()) return {};
    return {Pipe(path, ReadFloat(job, element, "thickness", 0.06f) / 2, ReadSides(job, element, 6))};
}

Shape BuildArc(Job& job, const Element& element) {
    constexpr float kDegreesPerStep = 9;
    const float radius = ReadFloat(job, element, "radius", 1);
    const float from = ReadFloat(job, element, "from", 0), span = ReadFloat(job, element, "to", 360) - from;
    const auto steps = static_cast<size_t>(std::abs(span) / kDegreesPerStep) + 1;
    std::vector<Vector3> path;
    for (size_t step = 0; step <= steps; ++step) {
        const float angle = (from + span * Share(step, steps)) * kRadiansPerDegree;
        path.push_back(Vector3(std::cos(angle), std::sin(angle), 0) * radius);
    }
    return {Pipe(path, ReadFloat(job, element, "thickness", 0.06f) / 2, ReadSides(job, element, 6))};
}

constexpr std::pair<std::string_view, Shape (*)(Job&, const Element&)> kBuilders[] = {
    {"panel", BuildPanel}, {"floor", BuildFloor},       {"box", BuildBox},     {"prism", BuildPrism},
    {"disc", BuildDisc},   {"cylinder", BuildCylinder}, {"lathe", BuildLathe}, {"ball", BuildBall},
    {"dome", BuildDome},   {"tube", BuildTube},         {"arc", BuildArc},
};

}  // namespace

Shape BuildShape(Job& job, const Element& element) {
    for (const auto& [name, build] : kBuilders) {
        if (name == element.name) return build(job, element);
    }
    job.Fail(element.where, "a set has no <" + element.name + ">");
    return {};
}

Shape BuildMarker() {
    constexpr Vector2 kCorners[] = {{0, 0}, {1, 0}, {0, 1}};
    return {Polygon({{-0.1f, 0.1f, 0}, {0.3f, 0, 0}, {0, -0.3f, 0}}, kCorners)};
}

}  // namespace baker
