#include "baker/sets/set.h"

#include "baker/sets/lighting.h"
#include "baker/workshop.h"

using namespace baker;
using testing::HasSubstr;

namespace {

class SetTest : public WorkshopTest {
protected:
    void AuthorSet(const std::string& parts) const {
        Author("sets/yard.set.xml", "<set levels='Y1' sky='#000000' ground='#000000'>\n" + parts + "</set>");
    }

    Set Load(const std::string& parts) const {
        AuthorSet(parts);
        const Content content(settings.contentFolder);
        Job job(content, "sets/yard.set.xml");
        return LoadSet(job, job.Name()).value();
    }
};

TEST_F(SetTest, SolidsFaceOutwardEvenWhenMirrored) {
    const std::pair<std::string, float> solids[] = {
        {"<box size='1 2 3'/>", 6},
        {"<prism depth='2' points='0 0, 3 0, 0 1'/>", 3},
        {"<prism depth='2' points='0 0, 0 1, 3 0'/>", 3},
        {"<ball radius='1' sides='64'/>", 4.18f},
        {"<dome radius='1' sides='64'/>", -4.18f},
        {"<cylinder radius='1' height='2' sides='64'/>", 6.28f},
        {"<arc radius='2' thickness='1' sides='64'/>", 9.87f},
    };
    for (const auto& [solid, volume] : solids) {
        for (const std::string scale : {"1 1 1", "1 1 -1"}) {
            // The signed volume comes out right only if every triangle is clockwise from outside. Facets cost a little
            // of it.
            float sum = 0;
            for (const Patch& patch : Load("<group turn='30' scale='" + scale + "'>" + solid + "</group>").scenery) {
                const auto corner = [&](size_t i) { return patch.vertices[patch.indices[i]].position; };
                for (size_t i = 0; i < patch.indices.size(); i += 3)
                    sum += corner(i).Dot(corner(i + 1).Cross(corner(i + 2))) / 6;
            }
            EXPECT_NEAR(sum, volume, 0.02f * std::abs(volume)) << solid << " at scale " << scale;
        }
    }
}

TEST_F(SetTest, WritingInTheStudioReadsForwardsInItsMirrorToo) {
    for (const char* file : {"sets/training.set.xml", "sets/kit.xml", "sets/rig.xml", "kit/palette.xml"}) Borrow(file);
    const Content content(settings.contentFolder);
    Job job(content, "sets/training.set.xml");
    const Set set = LoadSet(job, job.Name()).value();

    int signs = 0;
    for (const Patch& patch : set.scenery) {
        const std::string& texture = patch.surface.texture;
        if (texture != "logo" && !texture.starts_with("poster")) continue;
        ++signs;
        // Along the first triangle, where the texture's u grows, against the right hand of one who faces the sign.
        const MeshVertex& a = patch.vertices[patch.indices[0]];
        const MeshVertex& b = patch.vertices[patch.indices[1]];
        const MeshVertex& c = patch.vertices[patch.indices[2]];
        const Vector2 ab = b.uv - a.uv, ac = c.uv - a.uv;
        const Vector3 alongU =
            ((b.position - a.position) * ac.y - (c.position - a.position) * ab.y) / (ab.x * ac.y - ac.x * ab.y);
        const Vector3 right = orvandel::kAxisY.Cross(-a.normal);
        EXPECT_GT(alongU.Dot(right), 0) << texture << " at z " << a.position.z << " reads backwards";
    }
    // The sign and two posters, in the room and in its mirror.
    EXPECT_EQ(signs, 6);
}

TEST_F(SetTest, ShadowsHaveSoftEdges) {
    // A roof over the left half of the floor, halfway up to the lamp.
    Set set = Load(
        "<floor size='4 4'/><floor at='-5 2 0' size='10 10'/>"
        "<light at='0 4 0' color='#ffffff' range='1000'/>");
    const orvandel::Image lightmap = BakeLighting(set);
    const auto lightAt = [&](float x) {
        const std::vector<MeshVertex>& corners = set.scenery.front().vertices;
        const Vector2 from = corners[0].lightmapUv, span = corners[2].lightmapUv - from;
        const Vector2 uv = from + span.Scaled({x / 4 + 0.5f, 0.5f});
        const Vector2 texel =
            uv.Scaled({static_cast<float>(lightmap.GetWidth()), static_cast<float>(lightmap.GetHeight())});
        return lightmap.GetPixel(static_cast<int>(texel.x), static_cast<int>(texel.y)).R();
    };
    EXPECT_EQ(lightAt(-1), 0);
    EXPECT_NEAR(lightAt(1), 191, 4);
    EXPECT_GT(lightAt(-0.15f), 10);
    EXPECT_LT(lightAt(0.15f), 180);
}

TEST_F(SetTest, FinishAndSizeChooseTheShader) {
    // A floor of a square metre is lightmapped; a ball's faces are too small, so it is lit at its vertices.
    const std::pair<std::string, std::string> parts[] = {
        {"<floor size='1 1'/>", "yard_TLMD"},
        {"<ball radius='0.3'/>", "yard_CTD"},
        {"<floor size='1 1' finish='gloss'/>", "yard_TLMDS"},
        {"<ball radius='0.3' finish='gloss'/>", "yard_CTDS"},
        {"<floor size='1 1' finish='still'/>", "yard_TLM"},
        {"<ball radius='0.3' finish='still'/>", "yard_CT"},
    };
    for (const auto& [part, model] : parts) {
        AuthorSet(part + "<light at='0 2 0' color='#ffffff'/>");
        ASSERT_EQ(Bake(), "") << part;
        const std::string gimg = Baked("pc/levels/y1/meshes/y1.gimg");
        // Names are stored after their length, in four bytes from the lowest.
        const std::string stored = std::string{static_cast<char>(model.size()), 0, 0, 0} + model;
        EXPECT_NE(gimg.find(stored), std::string::npos) << part << " is not in " << model;
    }
}

TEST_F(SetTest, APropKeepsEachFurtherLoopInAFileOfItsOwn) {
    AuthorSet("<prop spins='1'><ball radius='0.2' color='#ff0000'/><loop swing='10'/></prop>");
    ASSERT_EQ(Bake(), "");
    const std::string props = "common/levels/y1/props/";
    EXPECT_NE(Baked(props + "y1_model1.snw"), "");
    EXPECT_NE(Baked(props + "y1_model1_animation1.snw"), "");
    EXPECT_EQ(Baked(props + "y1_model1_animation2.snw"), "");
    EXPECT_EQ(Baked(props + "y1_model2.snw"), "");
}

TEST_F(SetTest, SeatsGoToTheLayoutOfTheirCrowd) {
    const Set set = Load("<seat at='3 0 0'/><group crowd='early'><seat at='4 0 0'/><seat at='5 0 0'/></group>");
    ASSERT_EQ(set.crowds.size(), 2u);
    EXPECT_EQ(set.crowds.at("seats").size(), 1u);
    EXPECT_EQ(set.crowds.at("early").size(), 2u);
    ASSERT_EQ(Bake(), "");
    EXPECT_NE(Baked("common/levels/y1/meshes/early.snw"), "");
}

TEST_F(SetTest, MistakesNameTheirLine) {
    const std::pair<std::string, std::string> mistakes[] = {
        {"<cube/>", "a set has no <cube>"},
        {"<ball colour='#ffffff'/>", "colour"},
        {"<ball color='red'/>", "no colour"},
        {"<ball finish='velvet'/>", "no finish 'velvet'"},
        {"<box size='1 1'/>", "size"},
        {"<tube points='0 0 0, 1 1'/>", "groups of 3"},
        {"<prism points='0 0'/>", "groups of 2"},
        {"<prop><ball texture='brick'/></prop>", "not a texture"},
        {"<prop><ball/><loop at='1 0 0'/></prop>", "<loop> has no \"at\""},
    };
    for (const auto& [part, message] : mistakes) {
        AuthorSet(part);
        EXPECT_THAT(Bake(), testing::AllOf(HasSubstr("yard.set.xml:2"), HasSubstr(message))) << part;
    }
}

}  // namespace
