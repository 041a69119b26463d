#include "baker/figures/studio.h"

#include <algorithm>

#include "baker/figures/sculpt/shape.h"
#include "baker/pictures/bleed.h"

namespace baker {
namespace {

using orvandel::Image;

constexpr int kOversampling = 3;
constexpr int kInkWidth = 4;          // In samples.
constexpr float kInkedStep = 0.025f;  // Metres of depth.
constexpr float kNothing = -FLT_MAX;
constexpr Vector3 kInk(13, 8, 26);
constexpr Vector3 kToLight(-0.45f, 0.45f, 0.77f);
constexpr Vector3 kShade(0.74f, 0.66f, 0.80f);
constexpr Vector3 kRimLight(46, 14, 34);

/// A vertex as the camera sees it: samples right and down, and metres towards the viewer.
struct Seen {
    Vector3 at;
    Vector3 normal;  // Right, up and towards the viewer.
    Vector2 uv;
};

Vector3 Shade(const Image& texture, const Vector2& uv, const Vector3& normal) {
    const auto texel = [](float t, int side) { return std::clamp(static_cast<int>(t * float(side)), 0, side - 1); };
    const orvandel::Color32 color = texture.GetPixel(texel(uv.x, texture.GetWidth()), texel(uv.y, texture.GetHeight()));
    const float facing = normal.Dot(kToLight);
    const float lit = std::clamp((facing - 0.2f) * 8, 0.0f, 1.0f) * (0.8f + 0.2f * facing);
    const Vector3 light = kShade + (Vector3(1.05f, 1.04f, 1.02f) - kShade) * lit;
    const float rim = std::clamp((normal.x - 0.8f) * 12, 0.0f, 1.0f);
    return Min(Vector3(color.R(), color.G(), color.B()).Scaled(light) + kRimLight * rim, {255, 255, 255});
}

class Film {
public:
    Film(int columns, int rows)
        : width(columns * kOversampling), height(rows * kOversampling), samples(size_t(width) * height) {}

    void Expose(const Seen& a, const Seen& b, const Seen& c, const Image& texture) {
        const auto area = [](const Vector3& p, const Vector3& q, const Vector3& r) { return (q - p).Cross(r - p).z; };
        const float whole = area(a.at, b.at, c.at);
        if (whole <= 0) return;
        const Vector3 low = Min(a.at, Min(b.at, c.at)), high = Max(a.at, Max(b.at, c.at));
        for (int y = std::max(int(low.y), 0); y <= std::min(int(high.y), height - 1); ++y) {
            for (int x = std::max(int(low.x), 0); x <= std::min(int(high.x), width - 1); ++x) {
                const Vector3 p(float(x), float(y), 0);
                const Vector3 w = Vector3(area(p, b.at, c.at), area(a.at, p, c.at), area(a.at, b.at, p)) / whole;
                const float depth = w.Dot({a.at.z, b.at.z, c.at.z});
                Sample& sample = samples[size_t(y) * width + x];
                if (std::min({w.x, w.y, w.z}) < -1e-4f || depth < sample.depth) continue;
                const Vector3 normal = (a.normal * w.x + b.normal * w.y + c.normal * w.z).Normalized();
                sample = {depth, Shade(texture, a.uv * w.x + b.uv * w.y + c.uv * w.z, normal)};
            }
        }
    }

    Image Develop() const {
        Image image(width / kOversampling, height / kOversampling);
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) image.SetPixel(x, y, PixelAt(x, y));
        }
        BleedColors(image);
        return image;
    }

private:
    struct Sample {
        float depth = kNothing;
        Vector3 color;
    };

    const Sample& At(int x, int y) const {
        return samples[size_t(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
    }

    /// True just behind the edge of something nearer. A mere slope rises on one side as much as it falls on the other.
    bool IsInked(int x, int y) const {
        constexpr int kSlant = kInkWidth * 3 / 4;
        constexpr int kReaches[][2] = {{kInkWidth, 0}, {0, kInkWidth}, {kSlant, kSlant}, {kSlant, -kSlant}};
        const float here = At(x, y).depth;
        return std::ranges::any_of(kReaches, [&](const int* reach) {
            const auto [behind, ahead] =
                std::minmax(At(x + reach[0], y + reach[1]).depth, At(x - reach[0], y - reach[1]).depth);
            return here == kNothing ? ahead != kNothing : ahead - here > kInkedStep + std::max(here - behind, 0.0f);
        });
    }

    orvandel::Color32 PixelAt(int column, int row) const {
        constexpr int kCount = kOversampling * kOversampling;
        Vector3 sum;
        int covered = 0;
        for (int i = 0; i < kCount; ++i) {
            const int x = column * kOversampling + i % kOversampling, y = row * kOversampling + i / kOversampling;
            const bool inked = IsInked(x, y);
            if (!inked && At(x, y).depth == kNothing) continue;
            sum += inked ? kInk : At(x, y).color;
            ++covered;
        }
        sum /= float(std::max(covered, 1));
        return {uint8_t(sum.x), uint8_t(sum.y), uint8_t(sum.z), uint8_t(255 * covered / kCount)};
    }

    int width, height;
    std::vector<Sample> samples;
};

/// For each bone, what takes its vertices from rest to their place before the camera.
Pose ReadMotion(Job& job, const Element& shot, const Skeleton& skeleton) {
    Pose pose = skeleton.RestPose();
    pose[0].orientation = ReadTurn(job, shot);
    pose[0].position = pose[0].orientation.Rotate(ReadVector(job, shot, "at") / -100);
    for (const Element& bend : shot.children) {
        const int bone = skeleton.Find(bend.Require(job, "bone"));
        if (bone == kNoBone) job.Fail(bend.where, "the rig has no such bone");
        if (bone != kNoBone) pose[bone].orientation = ReadTurn(job, bend) * pose[bone].orientation;
    }
    Pose motion = skeleton.ToWorld(pose);
    const Pose rest = skeleton.ToWorld(skeleton.RestPose());
    for (size_t i = 0; i < motion.size(); ++i) motion[i] = motion[i] * rest[i].Inverted();
    return motion;
}

/// Lays a colour with coverage `cover` (0 to 1) over a pixel, straight alpha in and out.
orvandel::Color32 Over(orvandel::Color32 below, const Vector3& color, float cover) {
    const float under = float(below.A()) / 255 * (1 - cover);
    const float alpha = cover + under;
    if (alpha <= 0) return below;
    const Vector3 mixed = (color * cover + Vector3(below.R(), below.G(), below.B()) * under) / alpha;
    return {int(mixed.x + 0.5f), int(mixed.y + 0.5f), int(mixed.z + 0.5f), int(alpha * 255 + 0.5f)};
}

/// Distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 along = b - a;
    const float t = std::clamp((p - a).Dot(along) / along.LengthSquared(), 0.0f, 1.0f);
    return (p - a - along * t).Length();
}

}  // namespace

void MarkAsNothingWorn(Image& picture) {
    // Fractions of the picture's shorter side.
    constexpr float kRadius = 0.33f, kStroke = 0.085f, kInked = 0.03f;
    // How much of the stand still shows through.
    constexpr float kFaded = 0.35f;
    constexpr Vector3 kSign(238, 242, 251);

    const auto side = float(std::min(picture.GetWidth(), picture.GetHeight()));
    const Vector2 middle(float(picture.GetWidth()) / 2, float(picture.GetHeight()) / 2);
    const float radius = kRadius * side, halfStroke = kStroke * side / 2, inked = kInked * side;
    // The bar runs from lower left to upper right, as on a colour that cannot be had.
    const Vector2 reach = Vector2(1, -1) * (radius * std::sqrt(0.5f));
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const Vector2 centre(float(x) + 0.5f, float(y) + 0.5f);
            const float ring = std::abs((centre - middle).Length() - radius);
            const float distance =
                std::min(ring, DistanceToSegment(centre, middle - reach, middle + reach)) - halfStroke;
            const orvandel::Color32 stand = picture.GetPixel(x, y);
            const orvandel::Color32 faded = stand.WithAlpha(int(float(stand.A()) * kFaded + 0.5f));
            const orvandel::Color32 inkedOver = Over(faded, kInk, std::clamp(0.5f + inked - distance, 0.0f, 1.0f));
            picture.SetPixel(x, y, Over(inkedOver, kSign, std::clamp(0.5f - distance, 0.0f, 1.0f)));
        }
    }
    BleedColors(picture);
}

Image Photograph(Job& job, const Element& shot, const Skeleton& skeleton, const std::vector<Sitter>& sitters) {
    const std::vector<double> size = shot.Numbers(job, "pixels", 2);
    const double span = shot.Number(job, "span") / 100;
    const Pose motion = ReadMotion(job, shot, skeleton);
    if (std::min(size[0], size[1]) < 1 || span <= 0) job.Fail(shot.where, "this shot takes in nothing");
    if (job.Failed()) return {};

    const Vector2 middle = Vector2(float(size[0]), float(size[1])) * (kOversampling / 2.0f);
    const auto zoom = static_cast<float>(size[1] * kOversampling / span);
    Film film(static_cast<int>(size[0]), static_cast<int>(size[1]));
    for (const auto& [mesh, texture] : sitters) {
        std::vector<Seen> seen;
        for (const MeshVertex& vertex : mesh->vertices) {
            Vector3 at, normal;
            for (const auto& [bone, weight] : vertex.influences) {
                at += motion[bone].Apply(vertex.position) * weight;
                normal += motion[bone].orientation.Rotate(vertex.normal) * weight;
            }
            // The camera faces the figure, so the figure's +X is on its left.
            seen.push_back(
                {{middle.x - at.x * zoom, middle.y - at.y * zoom, at.z}, normal.Scaled({-1, 1, 1}), vertex.uv});
        }
        for (const MeshTriangle& triangle : mesh->triangles) {
            film.Expose(seen[triangle.corners[0]], seen[triangle.corners[1]], seen[triangle.corners[2]], *texture);
        }
    }
    return film.Develop();
}

}  // namespace baker
