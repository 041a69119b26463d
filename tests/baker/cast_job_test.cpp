#include "baker/workshop.h"
#include "engine/data/cast/cast_document.h"
#include "engine/data/object/binary_serializer.h"

namespace {

using namespace orvandel;
using CastJobTest = WorkshopTest;

TEST_F(CastJobTest, TheEngineReadsEveryKindOfField) {
    Author("common/Menu.cast.xml", R"(<cast>
        <member name="Title" class="Label" Text-Id="0x10" Tint="#ff000033" On="true" At="1, 2 3" Code="'12'" x="5vx">
          <group name="A/B"><field name="odd-key" value="0.5"/></group>
          <list name="Steps"><for i="1..3"><item value="{i * i}"/></for></list>
        </member>
        <cast name="Inner"><member name="Filled"/></cast>
      </cast>)");
    ASSERT_EQ(Bake(), "");
    const CastDocument cast = DecodeCast(ReadFile("baked/common/menu.bin"), "menu").value();
    EXPECT_EQ(cast.members.at(0).className, "Label");
    EXPECT_EQ(cast.subCasts.at(0).members.at(0).name, "Filled");

    BinarySerializerToObject reader(cast.members[0].fields);
    const auto expect = [&]<class T>(const char* key, T expected) {
        T value{};
        EXPECT_TRUE(reader.Field(key, value) && value == expected) << key;
    };
    expect("Text Id", 16);
    expect("Tint", ColorF(1.0f, 0.0f, 0.0f, 0.2f));
    expect("On", true);
    expect("At", Vector3(1, 2, 3));
    expect("Code", String("12"));
    expect("x", String("5vx"));
    reader.BeginGroup("A/B");
    expect("odd-key", 0.5f);
    reader.EndGroup();
    std::vector<int> steps;
    reader.List("Steps", steps);
    EXPECT_THAT(steps, testing::ElementsAre(1, 4, 9));
    EXPECT_THAT(reader.GetUnread(), testing::IsEmpty());
}

TEST_F(CastJobTest, Mistakes) {
    for (const std::string member :
         {"<member/>", "<Lable name='a'/>", "<member name='a' Tint='#ff00zz'/>",
          "<member name='a'><grop name='b'/></member>", "<member name='a'><field name='b'/></member>"}) {
        Author("common/a.cast.xml", "<cast>\n" + member + "</cast>");
        EXPECT_THAT(Bake(), testing::StartsWith("content/common/a.cast.xml:2: ")) << member;
    }
}

}  // namespace
