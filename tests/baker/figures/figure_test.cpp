#include "baker/figures/figure.h"

#include <map>
#include <set>

#include <gmock/gmock.h>

#include "baker/figures/wardrobe.h"
#include "baker/rig/rig.h"

namespace baker {
namespace {

class Figures : public testing::Test {
protected:
    Shape ShapeOf(std::vector<Element> members) { return Shape::Read(job, {"part", {}, std::move(members), {}, {}}); }
    static Element Member(std::string name, std::vector<Attribute> attributes) {
        return {std::move(name), std::move(attributes), {}, {}, {"hat.xml", 7}};
    }

    Content content{KESTRAVA_CONTENT};
    Job job{content, "test"};
};

TEST_F(Figures, ACutBallComesOutClosedFacingOutwardAndOfTheRightVolume) {
    const Shape dome = ShapeOf({Member("ball", {{"at", "3 50 0"}, {"r", "10"}}),
                                Member("beyond", {{"at", "0 50 0"}, {"towards", "0 -1 0"}, {"role", "cut"}})});
    const Surface surface = Simplify(Trace(dome, 0.7f), 300);
    EXPECT_EQ(surface.triangles.size(), 300u);

    float volume = 0;
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (const auto& [a, b, c] : surface.triangles) {
        volume += surface.points[a].Dot(surface.points[b].Cross(surface.points[c])) / 6;
        for (const auto& edge : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) ++edges[edge];
    }
    // Flat facets lie a little inside the curve.
    EXPECT_NEAR(volume, 2094, 0.03 * 2094);
    for (const auto& [edge, count] : edges) EXPECT_TRUE(count == 1 && edges.contains({edge.second, edge.first}));
}

TEST_F(Figures, AFlatBrimHasNoHoles) {
    const Surface brim = Trace(ShapeOf({Member("ball", {{"at", "0 0.9 0"}, {"r", "16 1 16"}})}), 0.45f);
    // True of every closed surface without handles.
    EXPECT_EQ(brim.triangles.size(), 2 * brim.points.size() - 4);
}

TEST_F(Figures, MistakesInAShapeNameTheirLine) {
    const Element mistakes[] = {Member("sphere", {}), Member("ball", {{"r", "1 2"}}), Member("ball", {{"radius", "1"}}),
                                Member("limb", {{"through", "0 0 0 1"}}), Member("box", {{"role", "remove"}})};
    for (const Element& mistake : mistakes) {
        const size_t before = job.Errors().size();
        ShapeOf({mistake});
        ASSERT_GT(job.Errors().size(), before);
        EXPECT_THAT(job.Errors().back(), testing::HasSubstr("hat.xml:7"));
    }
}

TEST_F(Figures, ALinedPartIsOpenAtItsHemAndShowsItsLiningFromInside) {
    const Skeleton rig = LoadRig(job, "female").value();
    const auto holding = [&](std::string name, std::vector<Attribute> attributes, std::vector<Element> children) {
        Element element = Member(std::move(name), std::move(attributes));
        element.children = std::move(children);
        return element;
    };
    const Element ball = Member("ball", {{"at", "0 98 0"}, {"r", "10"}});
    const Element source =
        holding("figure", {},
                {holding("flesh", {}, {holding("bone", {{"name", "bjPelvis"}}, {ball})}), holding("body", {}, {ball})});
    // A flared skirt, cut flat at the waist and at the hem.
    const Element skirt =
        holding("piece", {},
                {holding("part", {{"triangles", "600"}, {"lining", "#302030"}},
                         {Member("limb", {{"through", "0 100 0 12, 0 60 0 20"}}),
                          Member("beyond", {{"at", "0 95 0"}, {"towards", "0 1 0"}, {"role", "cut"}}),
                          Member("beyond", {{"at", "0 70 0"}, {"towards", "0 -1 0"}, {"role", "cut"}})})});
    Figure figure(job, source, rig);
    const Mesh mesh = figure.Build(skirt).mesh;
    ASSERT_TRUE(job.Errors().empty()) << job.Errors()[0];

    int outside = 0, inside = 0;
    std::set<std::pair<float, float>> liningUvs;
    for (const MeshTriangle& triangle : mesh.triangles) {
        const MeshVertex &a = mesh.vertices[triangle.corners[0]], &b = mesh.vertices[triangle.corners[1]],
                         &c = mesh.vertices[triangle.corners[2]];
        // Clockwise from the side that it faces.
        const Vector3 facing = (b.position - a.position).Cross(c.position - a.position).Normalized();
        const Vector3 centre = (a.position + b.position + c.position) / 3;
        const Vector3 outwards = Vector3(centre.x, 0, centre.z).Normalized();
        // Nothing spans the hem, which is 18 cm across; only the waist has a lid, and the lid a lining.
        const float across = Vector3(centre.x, 0, centre.z).Length();
        if (centre.y < 0.75f) {
            EXPECT_FALSE(std::abs(facing.y) > 0.8f && across < 0.15f) << across;
        }
        if (std::abs(facing.y) > 0.8f) continue;
        if (facing.Dot(outwards) > 0) {
            ++outside;
        } else {
            ++inside;
            for (const MeshVertex* corner : {&a, &b, &c}) {
                liningUvs.insert({corner->uv.x, corner->uv.y});
                EXPECT_LT(corner->normal.Dot(outwards), 0);
            }
        }
    }
    EXPECT_GT(outside, 200);
    EXPECT_EQ(inside, outside);
    EXPECT_EQ(liningUvs.size(), 1u);
}

// The flesh and the rig are written in different files, and nothing else would notice them drifting apart.
TEST_F(Figures, TheMiddleOfEachLimbFollowsItsOwnBone) {
    for (const std::string_view name : kFigureNames) {
        const Skeleton rig = LoadRig(job, name).value();
        const Element source = LoadFigureSource(job, name).value();
        const Skinning skinning(job, RequireChild(job, source, "flesh"), rig);
        const Pose world = rig.ToWorld(rig.RestPose());

        for (const std::string side : {"bjLeft", "bjRight"}) {
            for (const char* end : {"ForeArm", "Hand", "Fingers", "Calf", "Foot"}) {
                const int joint = rig.Find(side + end), limb = rig.bones[joint].parent;
                const Influence middle = skinning.At((world[joint].position + world[limb].position) * 50, 0.9f, {})[0];
                EXPECT_EQ(middle.bone, limb) << name << ' ' << side << end;
                EXPECT_GT(middle.weight, 0.8f) << name << ' ' << side << end;
            }
        }
    }
}

}  // namespace
}  // namespace baker
