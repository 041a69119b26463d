#include <gmock/gmock.h>

#include "engine/data/cast/cast_document.h"
#include "game/services/stocked_services.h"
#include "game/services/wardrobe/customization_options.h"

namespace tavrolo {
namespace {

using Node = FieldNode;

class WardrobeTest : public StockedServicesTest {
protected:
    Wardrobe& wardrobe = Wardrobe::Instance();
    CustomizationOptions look;
};

TEST_F(WardrobeTest, LoadsFromItsCast) {
    const auto one = [](const std::string& list, std::vector<Node> fields) {
        return Node::Group(list, {Node::Numbers(list + "_count", {1}), Node::Group(list + "_0", fields)});
    };
    const Node colors = one("ColorConfigs", {Node::Group("Texture Low", {Node::Text("Filename", "lo.tga")})});
    const Node hair = one("MeshConfigs", {Node::Group("Mesh High", {Node::Text("Filename", "hi.snw")}), colors});
    const Node camera =
        Node::Group("CameraSetup Female", {Node::Group("Female2", {Node::Numbers("Angle V Head", {7})})});
    WriteFile("DvdPc/common/customization.bin", EncodeCast({.members = {{"Male/Hair", "", {hair}},
                                                                        {"Male/Shoes", "", {one("MeshConfigs", {})}},
                                                                        {"Settings", "", {camera}}}}));
    wardrobe.Deinit();
    wardrobe.Init();
    EXPECT_FALSE(wardrobe.GetSettings().loaded);

    ASSERT_TRUE(wardrobe.Load());

    look.SetGender(Gender::Male);
    look.SetMesh(Slot::Hair, 5);
    EXPECT_EQ(look.GetMeshConfig(Slot::Hair).GetMesh(Quality::High), "hi.snw");
    EXPECT_EQ(look.GetColorConfig(Slot::Hair).GetTexture(Quality::Low), "lo.tga");
    EXPECT_EQ(look.GetColorConfig(Slot::Base).GetTexture(Quality::Low), "");
    EXPECT_TRUE(look.GetConfig(Slot::Hair).IsComplete());
    EXPECT_FALSE(look.GetConfig(Slot::Shoes).IsComplete());
    EXPECT_FALSE(look.GetConfig(Slot::Base).IsComplete());
    EXPECT_TRUE(wardrobe.GetSettings().loaded);
    EXPECT_EQ(wardrobe.GetSettings().cameraSetups[4].angleVHead, 7);
}

TEST_F(WardrobeTest, FlagsWrapAtTheMeshCountAndStayInTheirSlot) {
    struct Case {
        int meshCount, mesh, flagged;
    };
    for (const Case test : {Case{4, 9, 1}, {0, 1, -1}, {12, 9, -1}, {12, 19, 7}}) {
        look.Reset();
        Stock(Gender::Female, Slot::Hair, test.meshCount);
        look.SetMeshFlag(Slot::Hair, test.mesh, true);
        EXPECT_EQ(look.GetMeshFlag(Slot::Hair, test.mesh), test.flagged >= 0);
        EXPECT_EQ(look.GetFlaggedMeshIndex(Slot::Hair, 0), test.flagged);
        EXPECT_EQ(look.GetFlaggedMeshIndex(Slot::Hair, 1), -1);
        EXPECT_EQ(look.CountMeshFlags(Slot::Glasses), 0);
    }
}

TEST_F(WardrobeTest, EachCharacterStartsInItsOwnOutfit) {
    struct Case {
        Gender gender;
        int base;
        const char* meshesAndColors;
        const char* folder;
    };
    const Case cases[] = {
        {Gender::Female, 1, "10 32 00 12 12 12 ", "[CP]/Characters/anims/female02/"},
        {Gender::Female, 2, "20 21 00 22 22 22 ", "[CP]/Characters/anims/female03/"},
        {Gender::Male, 1, "10 42 00 11 12 12 ", "[CP]/Characters/anims/male02/"},
        {Gender::Dee, 0, "00 00 00 00 00 00 ", "[CP]/Characters/anims/male01/"},
        {Gender::Male, 3, "30 00 00 00 00 00 ", ""},
    };
    for (const Case& test : cases) {
        look.Reset();
        look.SetGender(test.gender);
        look.SetMesh(Slot::Base, test.base);
        look.ApplyDefaults();

        std::string worn;
        for (const Slot slot : kSlots) {
            worn += String::CreateFormatted("%d%d ", look.GetMesh(slot), look.GetColor(slot));
            EXPECT_EQ(look.GetFlaggedMeshIndex(slot, 0), slot == Slot::Base ? -1 : look.GetMesh(slot));
        }
        EXPECT_EQ(worn, test.meshesAndColors);
        EXPECT_EQ(look.GetAnimationFolder(), test.folder);
    }
}

}  // namespace
}  // namespace tavrolo
