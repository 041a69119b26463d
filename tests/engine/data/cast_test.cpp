#include <climits>
#include <cmath>

#include <gmock/gmock.h>

#include "engine/data/cast/cast_tree.h"
#include "engine/data/damage.h"
#include "engine/data/files/compression.h"
#include "engine/data/object/binary_serializer.h"
#include "engine/data/object/factory.h"
#include "support/sandbox.h"

namespace orvandel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Bulb {
    void Serialize(Serializer& serializer) { serializer.Field("Watts", watts); }
    int watts = 40;
};

struct Lamp : Object {
    using Object::Object;

    void Serialize(Serializer& serializer) override {
        serializer.Field("On", on);
        serializer.Field("Mask", mask);
        serializer.Field("Color", color);
        {
            const Serializer::Group group(serializer, "Place");
            serializer.Field("Position", position);
            serializer.Field("Rotation", rotation);
        }
        serializer.List("Tags", tags);
        serializer.List("Bulbs", bulbs);
    }

    bool on = false;
    unsigned mask = 7;
    ColorF color;
    Vector3 position;
    Quaternion rotation;
    std::vector<String> tags;
    std::vector<Bulb> bulbs;
    std::shared_ptr<int> lifeSign;
};

class CastTest : public SandboxTest {
protected:
    CastTest() {
        Factory<Object>::Instance().Register<Lamp>("Lamp");
        cast.SetFileName("[CP]\\Lamps");
    }

    bool Load(const std::vector<uint8_t>& bytes) {
        WriteFile("DvdPc/common/lamps.bin", bytes);
        return tree.Load("Stage/Lamps", &unread);
    }

    CastTree& tree = CastManager::Instance().GetTree();
    Cast& cast = *tree.GetOrCreateCast("Stage/Lamps");
    std::vector<String> unread;
};

TEST_F(CastTest, SavedObjectsComeBackByClassName) {
    auto lamp = std::make_unique<Lamp>("Spot");
    lamp->on = true;
    lamp->mask = 0xFFFFFFFE;
    lamp->color = {0.1f, 0.2f, 0.3f, 0.4f};
    lamp->position = {1, 2, 3};
    lamp->rotation.y = 0.25f;
    lamp->tags = {"warm", ""};
    lamp->bulbs = {{60}, {INT_MIN}};
    Cast saved;
    saved.GetOrCreateSubCast("Roof").AddMember(std::move(lamp));

    ASSERT_TRUE(Load(EncodeCast(saved.ToDocument())));

    const Lamp& loaded = *tree.FindCast("Stage/Lamps/Roof")->GetMembers<Lamp>().at(0);
    EXPECT_EQ(loaded.GetName(), "Spot");
    EXPECT_TRUE(loaded.on);
    EXPECT_EQ(loaded.mask, 0xFFFFFFFE);
    EXPECT_EQ(loaded.color, ColorF(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(loaded.position, Vector3(1, 2, 3));
    EXPECT_EQ(loaded.rotation.y, 0.25f);
    EXPECT_THAT(loaded.tags, ElementsAre("warm", ""));
    EXPECT_EQ(loaded.bulbs.at(1).watts, INT_MIN);
    EXPECT_THAT(unread, ElementsAre());
}

TEST_F(CastTest, ReadsTheDocumentedBytes) {
    const std::vector<uint8_t> body = {0, 0, 0, 0, 1,   0,   0, 0, 1, 0, 0, 0, 'A', 0, 0, 0, 0, 1,    0,
                                       0, 0,                                                                 // member
                                       2, 0, 0, 0, 'O', 'n', 1, 1, 0, 0, 0, 0, 0,   0, 0, 0, 0, 0xF0, 0x3F,  // On = 1
                                       0, 0, 0, 0};
    std::vector<uint8_t> file = {'C', 'S', 'T', '1'};
    for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<uint8_t>(Crc32(body) >> shift));
    file.insert(file.end(), body.begin(), body.end());
    Lamp lamp("A");
    cast.AddMember(&lamp);

    ASSERT_TRUE(Load(file));
    EXPECT_TRUE(lamp.on);
    EXPECT_EQ(lamp.mask, 7u);
}

TEST_F(CastTest, MembersOfOneNameAreFilledInOrder) {
    Lamp first("Twin"), second("Twin");
    cast.AddMember(&first);
    cast.AddMember(&second);
    const auto twin = [](double mask) {
        return CastDocument::Member{"Twin", "Lamp", {FieldNode::Numbers("Mask", {mask})}};
    };

    cast.Fill({.members = {twin(1), twin(2), twin(3)}});

    EXPECT_EQ(first.mask, 1u);
    EXPECT_EQ(second.mask, 2u);
    EXPECT_EQ(cast.GetMembers<Lamp>().at(2)->mask, 3u);
}

TEST_F(CastTest, TellsWhatNothingRead) {
    const std::vector<FieldNode> fields = {FieldNode::Numbers("Color", {1, 1, 1}),
                                           FieldNode::Group("Place", {FieldNode::Numbers("Positon", {1, 2, 3})})};
    tree.SetReportUnread(true);

    ASSERT_TRUE(Load(EncodeCast({.members = {{"A", "Lamp", fields}, {"Typo", ""}, {"B", "Lmap"}}})));

    EXPECT_THAT(unread, ElementsAre("A/Color", "A/Place/Positon", "Typo", "B"));
    EXPECT_THAT(TakeReports(), testing::AllOf(HasSubstr("Factory: could not create\n\"Lmap\""),
                                              HasSubstr("lamps.bin: nothing reads \"Typo\"")));
}

TEST_F(CastTest, DeletesOnlyWhatItOwns) {
    const auto sign = std::make_shared<int>();
    Lamp borrowed;
    borrowed.lifeSign = sign;
    cast.AddMember(&borrowed);
    const Object* removed = cast.AddMember(Factory<Object>::Instance().Clone(borrowed));
    cast.AddMember(Factory<Object>::Instance().Clone(borrowed));
    ASSERT_EQ(sign.use_count(), 4);

    EXPECT_TRUE(cast.RemoveMember(removed));
    EXPECT_EQ(sign.use_count(), 3);
    EXPECT_TRUE(tree.DeleteCast("Stage"));
    EXPECT_EQ(sign.use_count(), 2);
    EXPECT_EQ(tree.FindCast("Stage/Lamps"), nullptr);
}

TEST_F(CastTest, AMissingFileIsSilentAndADamagedOneIsReported) {
    EXPECT_FALSE(tree.Load("Stage/Lamps"));
    EXPECT_EQ(TakeReports(), "");

    auto refused = DamagedCopies(EncodeCast({.members = {{"A", "Lamp", {FieldNode::Text("K", "v")}}}}));
    refused.push_back(EncodeCast({.members = {{"A", "Lamp", {FieldNode::Numbers("Mask", {NAN})}}}}));
    FieldNode deep;
    for (int i = 0; i < 100; ++i) deep = FieldNode::Group("G", {deep});
    refused.push_back(EncodeCast({.members = {{"A", "Lamp", {deep}}}}));

    for (const auto& bytes : refused) {
        EXPECT_FALSE(Load(bytes));
        EXPECT_THAT(TakeReports(), HasSubstr("dvdpc/common/lamps.bin"));
    }
    EXPECT_THAT(cast.GetMembers(), ElementsAre());
}

using SerializerTest = SandboxTest;

TEST_F(SerializerTest, RepeatedKeysMatchInOrderAndNumbersConvert) {
    std::vector<FieldNode> fields;
    for (const double number : {-2.9, -1.0, 1e30, 0.5}) fields.push_back(FieldNode::Numbers("X", {number}));
    BinarySerializerToObject reader(fields);
    int truncated = 0, saturated = 0, absent = 9;
    unsigned clamped = 9;
    bool flag = false;

    EXPECT_FALSE(reader.BeginGroup("X"));
    EXPECT_FALSE(reader.Field("X", absent));
    reader.EndGroup();
    EXPECT_TRUE(reader.Field("X", truncated) && reader.Field("X", clamped) && reader.Field("X", saturated) &&
                reader.Field("X", flag));
    EXPECT_FALSE(reader.Field("X", absent));

    EXPECT_EQ(std::tuple(truncated, clamped, saturated, flag, absent), std::tuple(-2, 0u, INT_MAX, true, 9));
}

TEST_F(SerializerTest, AStoredCountCannotAskForEndlessMemory) {
    for (const auto& [count, expected] : {std::pair{-3.0, 0}, {2e9, Serializer::kMaxCount}}) {
        const std::vector fields = {FieldNode::Group("L", {FieldNode::Numbers("L_count", {count})})};
        std::vector<Bulb> bulbs(2);
        BinarySerializerToObject(fields, "big.bin").List("L", bulbs);
        EXPECT_EQ(std::ssize(bulbs), expected);
    }
    EXPECT_THAT(TakeReports(), HasSubstr("big.bin"));
}

}  // namespace
}  // namespace orvandel
