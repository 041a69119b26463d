#include "baker/sets/lighting.h"

#include <algorithm>
#include <bit>

#include "baker/sets/occluders.h"

namespace baker {
namespace {

using orvandel::Image;

constexpr int kLightmapWidth = 1024;
constexpr int kLargestChart = 250;
constexpr int kChartBorder = 2;  // Texels of repeated edge, so that filtering does not reach a neighbour.
constexpr float kTexelsPerMetre = 9;
constexpr float kFullDetailDistance = 9;
constexpr float kSmallestChartArea = 0.6f;

constexpr float kLampRadius = 0.3f;
constexpr float kAmbientReach = 1.1f;
constexpr float kSurfaceOffset = 0.015f;
constexpr int kShadowRays = 3;
constexpr int kAmbientRays = 8;

/// The light that arrives at points of the set.
class LightMeter {
public:
    explicit LightMeter(const Set& set) : set(set), occluders(set.scenery) {}

    /// Neighbouring points should differ in `variation`, from 0 to 8: their rays then fill each other's gaps.
    Vector3 Measure(const Vector3& point, const Vector3& normal, int variation) const {
        const Vector3 from = point + normal * kSurfaceOffset;
        const float upward = 0.5f + 0.5f * normal.y;
        Vector3 sum = set.skyLight * upward + set.groundLight * (1 - upward);
        sum *= 0.25f +
               0.75f * Visible(from, from + normal * kAmbientReach / 2, kAmbientReach / 2, kAmbientRays, variation);

        for (const SetLight& light : set.lights) {
            const Vector3 toLight = light.position - from;
            const float distance = toLight.Length();
            if (distance >= light.range || toLight.Dot(normal) <= 0) continue;
            const float nearness = 1 - distance / light.range;
            const float strength = nearness * nearness * std::sqrt(toLight.Dot(normal) / distance);
            sum += light.color * strength * Visible(from, light.position, kLampRadius, kShadowRays, variation);
        }
        return sum;
    }

private:
    static constexpr int kVariations = 9;

    /// The share of a ball that can be seen, by rays to points of a spiral that covers it evenly.
    float Visible(const Vector3& from, const Vector3& centre, float radius, int rays, int variation) const {
        constexpr float kGoldenAngle = 2.3999632f;
        float seen = 0;
        for (int ray = 0; ray < rays; ++ray) {
            const auto index = static_cast<float>(ray * kVariations + variation);
            const float y = 1 - 2 * (index + 0.5f) / static_cast<float>(rays * kVariations);
            const float ring = std::sqrt(1 - y * y);
            const Vector3 offset(ring * std::cos(index * kGoldenAngle), y, ring * std::sin(index * kGoldenAngle));
            if (!occluders.Blocks(from, centre + offset * radius)) ++seen;
        }
        return seen / static_cast<float>(rays);
    }

    const Set& set;
    Occluders occluders;
};

/// Bright light is rolled off rather than clipped, which keeps its hue.
Vector3 Expose(const Vector3& light) {
    return {std::tanh(light.x), std::tanh(light.y), std::tanh(light.z)};
}

/// A patch's texels in the lightmap, without their border.
struct Plot {
    Patch* patch = nullptr;
    int width = 0, height = 0;
    int left = 0, top = 0;
};

Plot SizePlot(Patch& patch) {
    const Chart& chart = *patch.chart;
    const float distance = (chart.origin + (chart.across + chart.down) / 2).Length();
    const float density = kTexelsPerMetre * kFullDetailDistance / std::max(distance, kFullDetailDistance);
    const auto texels = [&](const Vector3& side) {
        return std::clamp(static_cast<int>(side.Length() * density), 2, kLargestChart);
    };
    return {&patch, texels(chart.across), texels(chart.down)};
}

/// In rows, the tallest first. Returns the height of the lightmap.
int Pack(std::vector<Plot>& plots) {
    std::ranges::stable_sort(plots, std::greater(), &Plot::height);
    int x = 0, rowTop = 0, bottom = 0;
    for (Plot& plot : plots) {
        if (x + plot.width + 2 * kChartBorder > kLightmapWidth) {
            x = 0;
            rowTop = bottom;
        }
        plot.left = x + kChartBorder;
        plot.top = rowTop + kChartBorder;
        x = plot.left + plot.width + kChartBorder;
        bottom = std::max(bottom, plot.top + plot.height + kChartBorder);
    }
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(bottom)));
}

std::vector<Vector3> MeasureTexels(const Plot& plot, const LightMeter& meter) {
    const Chart& chart = *plot.patch->chart;
    const auto centre = [](int texel, int count) {
        return (static_cast<float>(texel) + 0.5f) / static_cast<float>(count);
    };
    std::vector<Vector3> texels;
    for (int y = 0; y < plot.height; ++y) {
        for (int x = 0; x < plot.width; ++x) {
            const Vector3 point =
                chart.origin + chart.across * centre(x, plot.width) + chart.down * centre(y, plot.height);
            texels.push_back(meter.Measure(point, plot.patch->vertices.front().normal, x % 3 + y % 3 * 3));
        }
    }
    return texels;
}

/// Each texel is the mean of three by three, which between them have cast every variation of the rays.
void Paint(const Plot& plot, const std::vector<Vector3>& texels, Image& lightmap) {
    for (int y = -kChartBorder; y < plot.height + kChartBorder; ++y) {
        for (int x = -kChartBorder; x < plot.width + kChartBorder; ++x) {
            Vector3 sum;
            for (int near = 0; near < 9; ++near) {
                sum += texels[std::clamp(y + near / 3 - 1, 0, plot.height - 1) * plot.width +
                              std::clamp(x + near % 3 - 1, 0, plot.width - 1)];
            }
            const Vector3 light = Expose(sum / 9);
            lightmap.SetPixel(plot.left + x, plot.top + y,
                              orvandel::Color32(orvandel::ColorF(light.x, light.y, light.z)));
        }
    }
}

void MapOntoPlot(const Plot& plot, const Image& lightmap) {
    const auto map = [](float place, int start, int length, int whole) {
        return (static_cast<float>(start) + place * static_cast<float>(length)) / static_cast<float>(whole);
    };
    plot.patch->lightmapped = true;
    for (MeshVertex& vertex : plot.patch->vertices) {
        vertex.lightmapUv = {map(vertex.lightmapUv.x, plot.left, plot.width, lightmap.GetWidth()),
                             map(vertex.lightmapUv.y, plot.top, plot.height, lightmap.GetHeight())};
    }
}

void LightVertices(Patch& patch, const LightMeter& meter) {
    constexpr int kVariation = 4;
    for (MeshVertex& vertex : patch.vertices) {
        vertex.color = {Expose(meter.Measure(vertex.position, vertex.normal, kVariation)), 1};
    }
}

}  // namespace

Image BakeLighting(Set& set) {
    const LightMeter meter(set);
    std::vector<Plot> plots;
    for (Patch& patch : set.scenery) {
        if (!patch.surface.IsLit()) continue;
        if (patch.chart && patch.chart->across.Cross(patch.chart->down).Length() >= kSmallestChartArea) {
            plots.push_back(SizePlot(patch));
        } else {
            LightVertices(patch, meter);
        }
    }
    for (SetProp& prop : set.props) {
        for (Patch& patch : prop.shape) {
            if (patch.surface.IsLit()) LightVertices(patch, meter);
        }
    }

    Image lightmap(kLightmapWidth, Pack(plots));
    for (const Plot& plot : plots) {
        Paint(plot, MeasureTexels(plot, meter), lightmap);
        MapOntoPlot(plot, lightmap);
    }
    return lightmap;
}

}  // namespace baker
