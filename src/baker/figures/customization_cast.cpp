#include "baker/casts/cast_compiler.h"
#include "baker/figures/figure.h"
#include "baker/figures/figure_jobs.h"
#include "baker/figures/wardrobe.h"
#include "baker/markup/markup.h"

namespace baker {
namespace {

constexpr char kSource[] = "figures/customization.xml";

Element Node(std::string tag, std::vector<Attribute> attributes, std::vector<Element> children = {}) {
    return {std::move(tag), std::move(attributes), std::move(children), {}, {kSource}};
}

/// Both qualities go by one name.
std::vector<Element> FileGroups(const std::string& kind, const std::string& file) {
    return {Node("group", {{"name", kind + " High"}, {"Filename", file}}),
            Node("group", {{"name", kind + " Low"}, {"Filename", file}})};
}

Element MeshConfig(Job& job, const Element& piece, const std::string& name) {
    Element colors = Node("list", {{"name", "ColorConfigs"}});
    for (const Element* coloring : ChildrenCalled(piece, "coloring")) {
        colors.children.push_back(Node("item", {{"IconColor", coloring->Require(job, "main")}},
                                       FileGroups("Texture", TextureName(name, colors.children.size()))));
    }
    Element config = Node("item", {}, FileGroups("Mesh", "[CP]/Characters/meshes/" + name + ".snw"));
    config.children.push_back(colors);
    return config;
}

void AddWardrobe(Job& job, const Element& wardrobe, Element& cast) {
    const std::string figureName = wardrobe.Require(job, "figure");
    const std::optional<Element> figure = LoadFigureSource(job, figureName);
    if (!figure) return;
    for (const std::string_view slot : kSlotNames) {
        Element meshes = Node("list", {{"name", "MeshConfigs"}});
        for (const Element* piece : PiecesOf(job, *figure, slot)) {
            meshes.children.push_back(MeshConfig(job, *piece, PieceName(figureName, slot, meshes.children.size())));
        }
        cast.children.push_back(Node("member", {{"name", wardrobe.Get("name") + '/' + std::string(slot)}}, {meshes}));
    }
}

}  // namespace

std::vector<std::string> FindCustomization(const Content& content) {
    return content.List("figures", "customization.xml");
}

void BakeCustomization(Job& job) {
    const std::optional<Element> source = LoadMarkup(job, kSource);
    if (!source) return;
    Element cast = Node("cast", {});
    for (const Element& child : source->children) {
        if (child.name == "wardrobe") {
            AddWardrobe(job, child, cast);
        } else {
            cast.children.push_back(child);
        }
    }
    job.Write("common/customization.bin", orvandel::EncodeCast(CompileCast(job, cast)));
}

}  // namespace baker
