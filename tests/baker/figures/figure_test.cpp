#include "baker/figures/figure.h"

#include <map>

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
