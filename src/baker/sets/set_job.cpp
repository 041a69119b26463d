#include "baker/sets/set_job.h"

#include <cstdio>
#include <map>

#include "baker/core/files.h"
#include "baker/sets/gimg_writer.h"
#include "baker/sets/lighting.h"
#include "baker/snw/snw_writer.h"
#include "engine/data/image/tga.h"

namespace baker {
namespace {

/// The pictures of all levels lie in one folder: here as the baker names it, and as seen from a level's "Textures".
constexpr char kSharedFolder[] = "common/levels/shared/";
constexpr char kSharedFromLevel[] = "../../shared/";

/// A prop can name no picture outside its own level's folder.
constexpr char kPropTexture[] = "white.tga";

/// A pattern's lamp stands this far proud of the shape that it lights up, to win the depth test.
constexpr float kLampLift = 0.006f;

std::string ShaderSuffix(const Patch& patch) {
    switch (patch.surface.finish) {
    case Finish::Matte:
    case Finish::Cutout: return patch.lightmapped ? "TLMD" : "CTD";
    case Finish::Gloss: return patch.lightmapped ? "TLMDS" : "CTDS";
    // Its light is all in the lightmap or, on a small face, in the vertices.
    case Finish::Still: return patch.lightmapped ? "TLM" : "CT";
    case Finish::Chrome: return "TR";
    case Finish::Screen: return "VW" + std::to_string(patch.surface.channel);
    case Finish::Glass: return "CT";
    // The glow layer is drawn over these with the plain shader, and must arrive at the very same depth.
    default: return "plain";
    }
}

std::string MaterialType(Finish finish) {
    return finish == Finish::Glass ? "MB-transparent" : finish == Finish::Cutout ? "MB_AlphaTest" : "opaque";
}

orvandel::Image Swatch(uint32_t color) {
    orvandel::Image image(1, 1);
    image.SetPixel(0, 0, orvandel::Color32::FromRgba(color << 8 | 0xff));
    return image;
}

/// Lights a set and turns it into files. What its levels have in common is encoded once.
class SetWriter {
public:
    explicit SetWriter(Job& job) : job(job), stem(StemOf(job.Name())) {}

    void Write(Set& set) {
        lightmap = SharePicture("lightmap", BakeLighting(set));
        const auto scenery = EncodeGimg(SortIntoModels(set.scenery));
        std::erase_if(set.scenery, [](const Patch& patch) { return patch.surface.finish != Finish::Neon; });
        const auto glow = EncodeGimg(SortIntoModels(set.scenery));
        const auto patterns = GatherPatterns(set.lamps);
        std::vector<std::vector<std::string>> props;
        for (const SetProp& prop : set.props) props.push_back(EncodeProp(prop));

        for (const std::string& level : set.levels) {
            const std::string meshes = "pc/levels/" + level + "/meshes/", common = "common/levels/" + level + "/";
            job.Write(meshes + level + ".gimg", scenery);
            job.Write(meshes + level + "_glow.gimg", glow);
            for (const auto& [name, model] : patterns) job.Write(meshes + name + ".gimg", EncodeGimg({&model, 1}));
            for (size_t i = 0; i < props.size(); ++i) {
                const std::string model = common + "props/" + level + "_model" + std::to_string(i + 1);
                job.Write(model + ".snw", props[i][0]);
                for (size_t j = 1; j < props[i].size(); ++j)
                    job.Write(model + "_animation" + std::to_string(j) + ".snw", props[i][j]);
            }
            if (!props.empty()) job.Write(common + "textures/" + kPropTexture, orvandel::EncodeTga(Swatch(0xffffff)));
            for (const auto& [crowd, seats] : set.crowds) WriteLayout(common + "meshes/" + crowd + ".snw", seats);
            WriteLayout(common + "meshes/speakers.snw", set.speakers);
        }
    }

private:
    /// Returns the name by which a material finds it.
    std::string SharePicture(const std::string& name, const orvandel::Image& image) {
        const std::string file = stem + "/" + name + ".tga";
        job.Write(kSharedFolder + file, orvandel::EncodeTga(image));
        return kSharedFromLevel + file;
    }

    /// A plain colour is a texture too: the show's lights are multiplied by nothing else.
    std::string TextureOf(const Surface& surface) {
        if (!surface.texture.empty()) return kSharedFromLevel + surface.texture + ".tga";
        std::string& swatch = swatches[surface.color];
        if (swatch.empty()) {
            char name[sizeof "rrggbbaa"];
            std::snprintf(name, sizeof name, "%06x", surface.color);
            swatch = SharePicture(name, Swatch(surface.color));
        }
        return swatch;
    }

    /// One model for each shader, one mesh for each texture. So the screens of a channel are one mesh, and the
    /// channels come in order.
    std::vector<GimgModelSource> SortIntoModels(const Shape& scenery) {
        std::map<std::string, std::map<std::string, GimgMeshSource>> sorted;
        for (const Patch& patch : scenery) {
            const Finish finish = patch.surface.finish;
            const std::string texture = finish == Finish::Screen ? "" : TextureOf(patch.surface);
            GimgMeshSource& mesh = sorted[ShaderSuffix(patch)][MaterialType(finish) + texture];
            mesh.materialType = MaterialType(finish);
            mesh.maps = {{"color", texture}};
            if (patch.lightmapped) mesh.maps.push_back({"lightmap", lightmap});
            if (finish == Finish::Chrome)
                mesh.maps.push_back({"lightmap", kSharedFromLevel + std::string("reflection.tga")});
            mesh.patches.push_back(&patch);
        }

        std::vector<GimgModelSource> models;
        for (auto& [suffix, meshes] : sorted) {
            models.push_back({stem + "_" + suffix, {}});
            for (auto& [key, mesh] : meshes) models.back().meshes.push_back(std::move(mesh));
        }
        return models;
    }

    static std::map<std::string, GimgModelSource> GatherPatterns(std::vector<PatternLamp>& lamps) {
        std::map<std::string, GimgModelSource> patterns;
        for (PatternLamp& lamp : lamps) {
            GimgMeshSource& mesh = patterns[lamp.pattern].meshes.emplace_back();
            for (Patch& patch : lamp.shape) {
                for (MeshVertex& vertex : patch.vertices) vertex.position += vertex.normal * kLampLift;
                mesh.patches.push_back(&patch);
            }
        }
        return patterns;
    }

    /// The colour of each patch goes into its vertices, so one white picture serves the whole mesh.
    Mesh MakeMesh(const Shape& shape, int bone) const {
        Mesh mesh;
        mesh.name = stem;
        mesh.hasColors = true;
        mesh.materials = {{"painted", {{"color", kPropTexture}}}};
        for (const Patch& patch : shape) {
            const auto base = static_cast<uint32_t>(mesh.vertices.size());
            for (size_t i = 0; i < patch.indices.size(); i += 3) {
                const uint32_t* corners = &patch.indices[i];
                mesh.triangles.push_back({{base + corners[0], base + corners[1], base + corners[2]}});
            }
            for (MeshVertex vertex : patch.vertices) {
                vertex.color = {vertex.color.Xyz().Scaled(UnpackColor(patch.surface.color)), 1};
                vertex.influences[0] = {bone, 1};
                mesh.vertices.push_back(vertex);
            }
        }
        return mesh;
    }

    /// The model with its first loop, then a file for each of its other loops.
    std::vector<std::string> EncodeProp(const SetProp& prop) {
        constexpr int kPivotBone = 1;
        const Skeleton skeleton{"prop", {{"root", kNoBone, {}}, {"pivot", 0, {prop.pivot, {}}}}};
        const Scene scene{{{skeleton, {MakeMesh(prop.shape, kPivotBone)}}},
                          {MakeLoop(skeleton, kPivotBone, prop.movement)}};
        std::vector<std::string> files{EncodeSnw(job, scene, {job.Name()})};
        for (const Movement& loop : prop.otherLoops)
            files.push_back(EncodeSnw(job, {{}, {MakeLoop(skeleton, kPivotBone, loop)}}, {job.Name()}));
        return files;
    }

    void WriteLayout(const std::string& path, const Shape& markers) {
        if (markers.empty()) return;
        const Skeleton skeleton{"layout", {{"root", kNoBone, {}}}};
        WriteSnw(job, path, {{{skeleton, {MakeMesh(markers, 0)}}}, {}}, {job.Name()});
    }

    Job& job;
    std::string stem;
    std::string lightmap;
    std::map<uint32_t, std::string> swatches;
};

}  // namespace

std::vector<std::string> FindSets(const Content& content) {
    return content.List("sets", ".set.xml");
}

void BakeSet(Job& job) {
    if (auto set = LoadSet(job, job.Name())) SetWriter(job).Write(*set);
}

}  // namespace baker
