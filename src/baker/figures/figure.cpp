#include "baker/figures/figure.h"

#include <algorithm>
#include <limits>
#include <map>

#include "baker/core/words.h"

namespace baker {
namespace {

constexpr float kMetresPerUnit = 0.01f;
// In centimetres.
constexpr float kHiddenDepth = 0.3f;
constexpr double kUsualCell = 0.7;
// How far inside its cloth a lining lies, in centimetres: enough that the two never fight for a pixel.
constexpr float kLiningDepth = 0.25f;
constexpr double kUsualSoftness = 0.9;

void DropHidden(Surface& surface, const Shape& cover) {
    std::erase_if(surface.triangles, [&](const Corners& corners) {
        return std::ranges::all_of(corners,
                                   [&](uint32_t i) { return cover.Distance(surface.points[i]) < -kHiddenDepth; });
    });
}

/// Loose cloth swings away from what it covers at rest.
bool Hides(const Element& part) {
    return part.Get("hides") != "false";
}

}  // namespace

std::vector<const Element*> ChildrenCalled(const Element& parent, std::string_view name) {
    std::vector<const Element*> children;
    for (const Element& child : parent.children) {
        if (child.name == name) children.push_back(&child);
    }
    return children;
}

const Element& RequireChild(Job& job, const Element& parent, std::string_view name) {
    static const Element kNothing;
    const std::vector<const Element*> children = ChildrenCalled(parent, name);
    if (children.empty()) job.Fail(parent.where, "<" + parent.name + "> needs a <" + std::string(name) + ">");
    return children.empty() ? kNothing : *children[0];
}

Figure::Figure(Job& job, const Element& source, const Skeleton& skeleton)
    : job(job),
      skinning(job, RequireChild(job, source, "flesh"), skeleton),
      body(ReadPart(RequireChild(job, source, "body"))) {}

Figure::Part Figure::ReadPart(const Element& source) const {
    source.AllowOnly(job, {"triangles", "cell", "color", "bones", "softness", "hides", "lining"});
    return {&source, Shape::Read(job, source), {}};
}

void Figure::Tessellate(Part& part) const {
    const double cell = part.source->Number(job, "cell", kUsualCell);
    const double triangles = part.source->Number(job, "triangles");
    if (cell < 0.1 || triangles < 4) job.Fail(part.source->where, "the cell is too small or the triangles too few");
    if (job.Failed()) return;
    part.surface = Simplify(Trace(part.shape, static_cast<float>(cell)), static_cast<size_t>(triangles));
    if (part.surface.triangles.empty()) job.Fail(part.source->where, "nothing is left of this part");
}

Figure::Part Figure::BareSkin(const Element& region, const std::vector<Part>& cloth) {
    if (body.surface.triangles.empty()) Tessellate(body);
    Part skin = body;
    const Shape zone = Shape::Read(job, region);
    const std::vector<Vector3>& points = skin.surface.points;
    std::erase_if(skin.surface.triangles, [&](const Corners& corners) {
        return zone.Distance((points[corners[0]] + points[corners[1]] + points[corners[2]]) / 3) > 0;
    });
    for (const Part& part : cloth) {
        if (Hides(*part.source)) DropHidden(skin.surface, part.shape);
    }
    return skin;
}

void Figure::OpenHem(Part& part) {
    // The flat cut across the bottom: whatever faces down within this of the lowest point.
    constexpr float kHemDepth = 0.6f, kFacingDown = -0.8f;
    const std::vector<Vector3>& points = part.surface.points;
    float lowest = std::numeric_limits<float>::max();
    for (const Corners& corners : part.surface.triangles) {
        for (const uint32_t corner : corners) lowest = std::min(lowest, points[corner].y);
    }
    std::erase_if(part.surface.triangles, [&](const Corners& corners) {
        const Vector3 facing =
            (points[corners[1]] - points[corners[0]]).Cross(points[corners[2]] - points[corners[0]]).Normalized();
        const bool low =
            std::ranges::all_of(corners, [&](uint32_t corner) { return points[corner].y < lowest + kHemDepth; });
        return low && facing.y < kFacingDown;
    });
}

template <class UvOf>
void Figure::Append(Mesh& mesh, const Part& part, const UvOf& uvOf, bool inside) const {
    const auto smoothing = static_cast<float>(part.source->Number(job, "cell", kUsualCell));
    const auto softness = static_cast<float>(part.source->Number(job, "softness", kUsualSoftness));
    const std::vector<std::string> bones = Words(part.source->Get("bones"));
    const std::vector<Vector3>& points = part.surface.points;

    // A point where the front and back views meet becomes two vertices.
    std::map<std::pair<uint32_t, float>, uint32_t> vertices;
    for (Corners corners : part.surface.triangles) {
        const Vector3 facing = (points[corners[1]] - points[corners[0]]).Cross(points[corners[2]] - points[corners[0]]);
        // The inside faces the other way.
        if (inside) std::swap(corners[1], corners[2]);
        for (uint32_t& corner : corners) {
            const Vector3& point = points[corner];
            const Vector2 uv = uvOf(point, facing);
            const auto [entry, isNew] =
                vertices.try_emplace({corner, uv.y}, static_cast<uint32_t>(mesh.vertices.size()));
            if (isNew) {
                MeshVertex& vertex = mesh.vertices.emplace_back();
                vertex.normal = part.shape.Normal(point, smoothing) * (inside ? -1.0f : 1.0f);
                vertex.position = (inside ? point + vertex.normal * kLiningDepth : point) * kMetresPerUnit;
                vertex.uv = uv;
                vertex.influences = skinning.At(point, softness, bones);
            }
            corner = entry->second;
        }
        mesh.triangles.push_back({corners});
    }
}

Piece Figure::Build(const Element& source) {
    const std::vector<const Element*> paints = ChildrenCalled(source, "paint");
    Piece piece = {{}, {}, Canvas(paints.empty() ? nullptr : paints[0])};

    std::vector<Part> parts;
    for (const Element* part : ChildrenCalled(source, "part")) parts.push_back(ReadPart(*part));
    for (Part& part : parts) Tessellate(part);

    for (const Element* region : ChildrenCalled(source, "bare")) {
        Append(piece.skin, BareSkin(*region, parts),
               [](const Vector3&, const Vector3&) { return Canvas::MainSwatch(); });
        for (Part& part : parts) {
            if (Hides(*part.source)) DropHidden(part.surface, body.shape);
        }
    }
    for (Part& part : parts) {
        for (const Part& other : parts) {
            if (&other != &part && Hides(*other.source)) DropHidden(part.surface, other.shape);
        }
        if (part.source->Find("color")) continue;
        for (const Corners& corners : part.surface.triangles) {
            for (const uint32_t corner : corners) piece.canvas.Include(part.surface.points[corner]);
        }
    }

    for (Part& part : parts) {
        const std::string* color = part.source->Find("color");
        const Vector2 swatch = color ? piece.canvas.Swatch(job, *color, part.source->where) : Vector2();
        const std::string* lining = part.source->Find("lining");
        if (lining) OpenHem(part);
        Append(piece.mesh, part, [&](const Vector3& point, const Vector3& facing) {
            return color ? swatch : piece.canvas.Project(point, facing);
        });
        if (!lining) continue;
        const Vector2 inside = piece.canvas.Swatch(job, *lining, part.source->where);
        Append(
            piece.mesh, part, [&](const Vector3&, const Vector3&) { return inside; }, true);
    }

    const auto scale = static_cast<float>(source.Number(job, "scale", 1));
    const Vector3 shift = ReadVector(job, source, "at") * kMetresPerUnit;
    for (MeshVertex& vertex : piece.mesh.vertices) vertex.position = vertex.position * scale + shift;
    return piece;
}

}  // namespace baker
