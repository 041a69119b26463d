#include "baker/sets/set.h"

#include <algorithm>

#include "baker/core/words.h"
#include "baker/markup/markup.h"
#include "baker/sets/attributes.h"
#include "baker/sets/shapes.h"

namespace baker {
namespace {

using orvandel::kAxisX;
using orvandel::kAxisY;
using orvandel::kAxisZ;

constexpr char kPalette[] = "kit/palette.xml";

/// By `Finish`.
constexpr std::string_view kFinishNames[] = {"matte",  "gloss", "still", "cutout", "chrome",
                                             "bright", "neon",  "glass", "screen"};

/// Where the children of an element stand. The axes may be stretched or mirrored.
struct Frame {
    Vector3 origin, x = kAxisX, y = kAxisY, z = kAxisZ;

    Vector3 Direction(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 Point(const Vector3& v) const { return origin + Direction(v); }
    Vector3 Normal(const Vector3& v) const {
        const Vector3 normal = y.Cross(z) * v.x + z.Cross(x) * v.y + x.Cross(y) * v.z;
        return (normal * x.Cross(y).Dot(z)).Normalized();
    }
};

/// What an element hands down to those inside it.
struct Context {
    Frame frame;
    Surface surface;
    float tile = 0;  ///< Metres to a repeat of the texture; 0 stretches it over each patch.
    Vector2 repeat{1, 1};
    std::string pattern;
    std::string crowd = "seats";  ///< The layout that a seat belongs to.
};

uint32_t ReadColor(Job& job, const Element& element, std::string_view name) {
    const std::string text = element.Require(job, name);
    const auto value = text.size() == 7 && text[0] == '#' ? ParseNumber("0x" + text.substr(1)) : std::nullopt;
    if (!value) job.Fail(element.where, "'" + text + "' is no colour of the form #rrggbb");
    return static_cast<uint32_t>(value.value_or(0));
}

Frame ReadFrame(Job& job, const Element& element, const Frame& outer) {
    const auto about = [&](const Vector3& axis, std::string_view name) {
        return Quaternion(axis, ReadFloat(job, element, name, 0) * kRadiansPerDegree);
    };
    const Quaternion turn = about(kAxisY, "turn") * about(kAxisX, "tilt") * about(kAxisZ, "roll");
    const Vector3 scale = ReadTriple(job, element, "scale", {1, 1, 1});
    const auto axis = [&](const Vector3& v) { return outer.Direction(turn.Rotate(v.Scaled(scale))); };
    return {outer.Point(ReadTriple(job, element, "at", {})), axis(kAxisX), axis(kAxisY), axis(kAxisZ)};
}

Context ReadContext(Job& job, const Element& element, Context context) {
    context.frame = ReadFrame(job, element, context.frame);
    context.tile = ReadFloat(job, element, "tile", context.tile);
    context.pattern = element.Get("pattern", context.pattern);
    context.crowd = element.Get("crowd", context.crowd);
    if (element.Find("repeat")) context.repeat = ReadPair(job, element, "repeat");

    Surface& surface = context.surface;
    surface.texture = element.Get("texture", element.Find("color") ? "" : surface.texture);
    if (element.Find("color")) surface.color = ReadColor(job, element, "color");
    surface.channel = static_cast<int>(element.Number(job, "channel", surface.channel));
    if (const std::string* finish = element.Find("finish")) {
        const auto* found = std::ranges::find(kFinishNames, *finish);
        if (found == std::end(kFinishNames)) job.Fail(element.where, "there is no finish '" + *finish + "'");
        surface.finish = static_cast<Finish>(found - kFinishNames);
    }
    return context;
}

void WindClockwise(Patch& patch) {
    for (size_t i = 0; i < patch.indices.size(); i += 3) {
        const MeshVertex& a = patch.vertices[patch.indices[i]];
        const MeshVertex& b = patch.vertices[patch.indices[i + 1]];
        const MeshVertex& c = patch.vertices[patch.indices[i + 2]];
        const Vector3 facing = (b.position - a.position).Cross(c.position - a.position);
        if (facing.Dot(a.normal + b.normal + c.normal) < 0) std::swap(patch.indices[i], patch.indices[i + 1]);
    }
}

Shape Place(Shape shape, const Context& context) {
    const Frame& frame = context.frame;
    for (Patch& patch : shape) {
        patch.surface = context.surface;
        const Vector2 repeat = context.tile > 0 ? patch.size / context.tile : context.repeat;
        for (MeshVertex& vertex : patch.vertices) {
            vertex.position = frame.Point(vertex.position);
            vertex.normal = frame.Normal(vertex.normal);
            // Textures start at the bottom left, so that courses of bricks line up from wall to wall.
            vertex.uv = {vertex.uv.x * repeat.x, 1 - (1 - vertex.uv.y) * repeat.y};
        }
        if (auto& chart = patch.chart) {
            chart = Chart{frame.Point(chart->origin), frame.Direction(chart->across), frame.Direction(chart->down)};
        }
        WindClockwise(patch);
    }
    return shape;
}

void Append(Shape& to, const Shape& more) {
    to.insert(to.end(), more.begin(), more.end());
}

class SetReader {
public:
    SetReader(Job& job, Set& set) : job(job), set(set) {}

    void ReadChildren(const Element& parent, const Context& context, Shape& into) {
        for (const Element& child : parent.children) Read(child, ReadContext(job, child, context), into);
    }

private:
    void Read(const Element& element, const Context& context, Shape& into) {
        if (element.name == "prop") return ReadProp(element, context);
        if (element.name == "light") return ReadLight(element, context);

        element.AllowOnly(job, {"at",        "turn",   "tilt",    "roll",    "scale", "color",  "texture", "finish",
                                "tile",      "repeat", "pattern", "channel", "size",  "radius", "height",  "depth",
                                "thickness", "sides",  "points",  "from",    "to",    "crowd"});
        if (element.name == "group") return ReadChildren(element, context, into);
        if (element.name == "seat") return Append(set.crowds[context.crowd], Place(BuildMarker(), context));
        if (element.name == "speaker") return Append(set.speakers, Place(BuildMarker(), context));

        const Shape shape = Place(BuildShape(job, element), context);
        Append(into, shape);
        if (!context.pattern.empty()) set.lamps.push_back({context.pattern, shape});
    }

    void ReadLight(const Element& element, const Context& context) {
        element.AllowOnly(job, {"at", "color", "power", "range"});
        const Vector3 color = UnpackColor(ReadColor(job, element, "color")) * ReadFloat(job, element, "power", 1);
        set.lights.push_back({context.frame.origin, color, ReadFloat(job, element, "range", 8)});
    }

    void ReadProp(const Element& element, const Context& context) {
        element.AllowOnly(job, {"at", "seconds", "axis", "swing", "spins", "slide", "cycles", "phase"});
        SetProp prop{context.frame.origin, ReadMovement(job, element), {}, {}};
        for (const Element& child : element.children) {
            if (child.name != "loop") {
                Read(child, ReadContext(job, child, context), prop.shape);
            } else if (child.AllowOnly(job, {"seconds", "axis", "swing", "spins", "slide", "cycles", "phase"})) {
                prop.otherLoops.push_back(ReadMovement(job, child));
            }
        }
        if (std::ranges::any_of(prop.shape, [](const Patch& patch) { return !patch.surface.texture.empty(); })) {
            job.Fail(element.where, "the parts of a prop take a color, not a texture");
        }
        set.props.push_back(std::move(prop));
    }

    Job& job;
    Set& set;
};

}  // namespace

std::optional<Set> LoadSet(Job& job, const std::string& path) {
    const auto root = LoadMarkup(job, path, job.Exists(kPalette) ? kPalette : "");
    if (!root) return std::nullopt;

    Set set;
    root->AllowOnly(job, {"levels", "sky", "ground"});
    set.levels = Words(root->Require(job, "levels"));
    set.skyLight = UnpackColor(ReadColor(job, *root, "sky"));
    set.groundLight = UnpackColor(ReadColor(job, *root, "ground"));
    SetReader(job, set).ReadChildren(*root, {}, set.scenery);
    if (job.Failed()) return std::nullopt;
    return set;
}

}  // namespace baker
