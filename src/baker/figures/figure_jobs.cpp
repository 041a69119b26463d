#include "baker/figures/figure_jobs.h"

#include <deque>

#include "baker/core/words.h"
#include "baker/figures/figure.h"
#include "baker/figures/studio.h"
#include "baker/figures/wardrobe.h"
#include "baker/rig/rig.h"
#include "baker/snw/snw_writer.h"
#include "engine/data/image/tga.h"

namespace baker {
namespace {

using orvandel::Image;

constexpr char kMeshFolder[] = "common/characters/meshes/";
constexpr char kTextureRoot[] = "common/characters/textures/";
constexpr char kHighFolder[] = "common/characters/textures/hi/";
constexpr char kLowFolder[] = "common/characters/textures/lo/";
constexpr char kPictureFolder[] = "common/menu/textures/";
constexpr int kHighPixels = 512;
constexpr int kLowPixels = 128;

/// The game picks colourings and ramps by these names: "body" takes the wearer's skin.
std::string MaterialFor(std::string_view slot) {
    return slot == "Base" ? "body" : slot == "Hair" ? "hair" : "cloth";
}

void AddMesh(Model& model, Mesh mesh, const std::string& material, const std::string& texture) {
    if (mesh.triangles.empty()) return;
    mesh.name = material;
    mesh.materials = {{material, {{"color", texture}}}};
    model.meshes.push_back(std::move(mesh));
}

class FigureBaker {
public:
    FigureBaker(Job& job, std::string name, const Element& source, const Skeleton& skeleton)
        : job(job), name(std::move(name)), source(source), skeleton(skeleton), figure(job, source, skeleton) {}

    void BakeSlot(std::string_view slot) {
        const std::vector<const Element*> pieces = PiecesOf(job, source, slot);
        const Element& holder = RequireChild(job, source, ToLower(slot));
        // What the pieces are shown on. Its colour also stands in for their skin.
        const Element& standSource = RequireChild(job, holder, "stand");
        const Piece stand = figure.Build(standSource);
        const Image standTexture = Texture(stand, standSource, 0, kLowPixels);

        for (size_t i = 0; i < pieces.size() && !job.Failed(); ++i) {
            const std::string pieceName = PieceName(name, slot, i);
            const Piece piece = figure.Build(*pieces[i]);
            WriteModel(piece, *pieces[i], pieceName, MaterialFor(slot));
            WriteTextures(piece, *pieces[i], kHighFolder + pieceName, PixelsOf(*pieces[i]));
            WriteTextures(piece, *pieces[i], kLowFolder + pieceName, kLowPixels);

            const auto shown = static_cast<size_t>(pieces[i]->Number(job, "shown", 0));
            const Image texture = Texture(piece, *pieces[i], shown, kHighPixels);
            // A piece with nothing in it is the choice of wearing nothing there, and its tile has to say so.
            const bool nothing = piece.mesh.triangles.empty();
            for (const Element* shot : ChildrenCalled(holder, "shot")) {
                WritePicture("garments/" + pieceName, *shot,
                             {{&piece.mesh, &texture}, {&piece.skin, &standTexture}, {&stand.mesh, &standTexture}},
                             nothing);
            }
        }
    }

    void BakePortraits() {
        for (const Element* portrait : ChildrenCalled(source, "portrait")) {
            std::deque<Piece> pieces;
            std::deque<Image> textures;
            std::vector<Sitter> sitters;
            for (const std::string_view slot : kSlotNames) {
                const std::vector<double> choice = portrait->Numbers(job, ToLower(slot), 2);
                const std::vector<const Element*> offered = PiecesOf(job, source, slot);
                if (choice[0] < 0 || choice[0] >= double(offered.size())) job.Fail(portrait->where, "no such piece");
                if (job.Failed()) return;
                const Element& worn = *offered[static_cast<size_t>(choice[0])];
                const Piece& piece = pieces.emplace_back(figure.Build(worn));
                textures.push_back(Texture(piece, worn, static_cast<size_t>(choice[1]), PixelsOf(worn)));
                sitters.insert(sitters.end(), {{&piece.mesh, &textures.back()}, {&piece.skin, &textures.front()}});
            }
            WritePicture("portraits/" + portrait->Require(job, "name"), RequireChild(job, *portrait, "shot"), sitters);
        }
    }

    void BakeExtras() {
        for (const Element* file : ChildrenCalled(source, "skeleton")) {
            WriteSnw(job, kMeshFolder + file->Require(job, "name") + ".snw", {{{skeleton, {}}}, {}}, file->where);
        }
        for (const Element* extra : ChildrenCalled(source, "extra")) {
            const std::string extraName = ToLower(extra->Require(job, "name"));
            const Piece piece = figure.Build(*extra);
            // A folder of its own keeps its model's texture names bare, for a reader that looks only there.
            if (const std::string folder = ToLower(extra->Get("textures")); !folder.empty()) {
                const std::string stem = extraName.substr(extraName.find_last_of('/') + 1);
                WriteModel(piece, *extra, extraName, "cloth", stem);
                WriteTextures(piece, *extra, kTextureRoot + folder + '/' + stem, PixelsOf(*extra));
                continue;
            }
            WriteModel(piece, *extra, extraName, "cloth");
            WriteTextures(piece, *extra, kLowFolder + extraName, PixelsOf(*extra));
        }
    }

private:
    int PixelsOf(const Element& piece) const { return static_cast<int>(piece.Number(job, "pixels", kHighPixels)); }

    /// Empty once the job has failed.
    Image Texture(const Piece& piece, const Element& pieceSource, size_t coloring, int pixels) const {
        const std::vector<const Element*> colorings = ChildrenCalled(pieceSource, "coloring");
        if (coloring >= colorings.size())
            job.Fail(pieceSource.where, "it has no colouring " + std::to_string(coloring));
        return job.Failed() ? Image() : piece.canvas.Paint(job, *colorings[coloring], pixels).value_or(Image());
    }

    void WriteTextures(const Piece& piece, const Element& pieceSource, const std::string& path, int pixels) const {
        for (size_t i = 0; i < ChildrenCalled(pieceSource, "coloring").size(); ++i) {
            job.Write(TextureName(path, i), EncodeTga(Texture(piece, pieceSource, i, pixels)));
        }
    }

    /// `textureStem` names the mesh's texture, when that is not the piece's own name.
    void WriteModel(const Piece& piece, const Element& pieceSource, const std::string& pieceName,
                    const std::string& material, const std::string& textureStem = {}) const {
        Model model = {skeleton, {}};
        AddMesh(model, piece.mesh, material, TextureName(textureStem.empty() ? pieceName : textureStem, 0));
        AddMesh(model, piece.skin, MaterialFor("Base"), TextureName(PieceName(name, "Base", 0), 0));
        WriteSnw(job, kMeshFolder + pieceName + ".snw", {{model}, {}}, pieceSource.where);
    }

    void WritePicture(const std::string& path, const Element& shot, const std::vector<Sitter>& sitters,
                      bool nothingWorn = false) const {
        Image picture = Photograph(job, shot, skeleton, sitters);
        if (nothingWorn && !job.Failed()) MarkAsNothingWorn(picture);
        job.Write(kPictureFolder + path + ".tga", EncodeTga(picture));
    }

    Job& job;
    std::string name;
    const Element& source;
    const Skeleton& skeleton;
    Figure figure;
};

}  // namespace

std::vector<std::string> FindFigures(const Content& content) {
    std::vector<std::string> jobs;
    if (FindCustomization(content).empty()) return jobs;
    for (const std::string_view figure : kFigureNames) {
        const std::string prefix = std::string(figure) + '/';
        jobs.insert(jobs.end(), {prefix + "portraits", prefix + "extras"});
        for (const std::string_view slot : kSlotNames) jobs.push_back(prefix + std::string(slot));
    }
    return jobs;
}

void BakeFigures(Job& job) {
    const std::vector<std::string> words = Split(job.Name(), '/');
    const std::string &name = words[0], &task = words[1];
    const std::optional<Element> source = LoadFigureSource(job, name);
    const std::optional<Skeleton> skeleton = LoadRig(job, name);
    if (!source || !skeleton) return;

    FigureBaker baker(job, name, *source, *skeleton);
    if (task == "portraits") {
        baker.BakePortraits();
    } else if (task == "extras") {
        baker.BakeExtras();
    } else {
        baker.BakeSlot(task);
    }
}

}  // namespace baker
