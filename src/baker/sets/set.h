#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "baker/core/job.h"
#include "baker/sets/movement.h"
#include "baker/snw/scene.h"

/// A set as plain values, in world space. Colours are red, green and blue from 0 to 1.
namespace baker {

/// How a surface takes light. The first four are lit by the set's lamps, and all but `Still` by the show's lights as
/// well; the others show as they are.
enum class Finish { Matte, Gloss, Still, Cutout, Chrome, Bright, Neon, Glass, Screen };

struct Surface {
    Finish finish = Finish::Matte;
    std::string texture;  ///< A picture of the levels' shared folder; if empty, `color` stands in for it.
    uint32_t color = 0x808080;
    int channel = 0;  ///< Of a screen.

    bool IsLit() const { return finish <= Finish::Cutout; }
    bool CastsShadow() const { return finish <= Finish::Still; }
    auto operator<=>(const Surface&) const = default;
};

/// From 0xrrggbb.
inline Vector3 UnpackColor(uint32_t color) {
    const auto channel = [&](int shift) { return static_cast<float>(color >> shift & 0xff) / 255; };
    return {channel(16), channel(8), channel(0)};
}

/// The rectangle around a flat patch. Each vertex has its place in it, from 0 to 1, as its `lightmapUv`.
struct Chart {
    Vector3 origin, across, down;
};

/// Triangles that share a surface and are shaded as one.
struct Patch {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Vector2 size;  ///< The metres that texture coordinates from 0 to 1 span.
    std::optional<Chart> chart;
    Surface surface;
    bool lightmapped = false;
};

using Shape = std::vector<Patch>;

struct SetLight {
    Vector3 position;
    Vector3 color;
    float range = 0;  ///< Where it has faded to nothing.
};

/// One of the shapes among which a glow pattern chooses.
struct PatternLamp {
    std::string pattern;
    Shape shape;
};

/// Scenery that moves about its pivot. Each time a loop ends, the game picks the next at random.
struct SetProp {
    Vector3 pivot;
    Movement movement;
    Shape shape;
    std::vector<Movement> otherLoops;  ///< Kept each in a file of its own.
};

struct Set {
    std::vector<std::string> levels;
    Vector3 skyLight, groundLight;
    std::vector<SetLight> lights;
    Shape scenery;
    std::vector<PatternLamp> lamps;
    std::vector<SetProp> props;
    /// A triangle for each member of an audience, by the name of its layout, and for each loudspeaker cone.
    std::map<std::string, Shape> crowds;
    Shape speakers;
};

/// Reads a `.set.xml` file (see docs/sets.md). On a mistake the job fails and nothing is returned.
std::optional<Set> LoadSet(Job& job, const std::string& path);

}  // namespace baker
