#include <gmock/gmock.h>

#include "sinew/log_capture.h"
#include "sinew/sinew.h"

namespace sinew {
namespace {

using testing::ElementsAre;

template <class To, class From>
To Convert(member::ValueKind fromKind, From value, member::ValueKind toKind) {
    const TypeDefinition from[] = {fromKind("Value"), member::End()};
    const TypeDefinition to[] = {toKind("Value"), member::End()};
    To result;
    ConvertSingleObject(from, &value, to, &result);
    return result;
}

TEST(TypeConversion, ConvertsNumbers) {
    using namespace member;
    EXPECT_EQ(Convert<float>(NormalUInt8, uint8_t{255}, Real32), 1.0f);
    EXPECT_EQ(Convert<uint8_t>(Real32, 0.5f, NormalUInt8), 128);
    EXPECT_EQ(Convert<int16_t>(BinormalInt8, int8_t{-127}, BinormalInt16), -32767);
    EXPECT_EQ(Convert<int32_t>(BinormalInt8, int8_t{-64}, Int32), -1);
    EXPECT_EQ(Convert<int32_t>(NormalUInt16, uint16_t{32767}, Int32), 0);
    EXPECT_EQ(Convert<int32_t>(Real32, 2.5f, Int32), 2);
    EXPECT_EQ(Convert<uint8_t>(Int32, 0x1234, UInt8), 0x34);
    EXPECT_EQ(Convert<uint16_t>(Int8, int8_t{-2}, Real16), 0xC000);
    EXPECT_EQ(Convert<float>(UInt32, 3000000000u, Real32), -1294967296.0f);
    EXPECT_EQ(Convert<float>({MemberType::StringMember}, "1.5", Real32), 1.5f);
}

TEST(TypeConversion, MatchesByNameAndClearsOrKeepsTheRest) {
    constexpr TypeDefinition kFrom[] = {member::Real32("B"), member::Real32("A", 2), member::End()};
    constexpr TypeDefinition kTo[] = {member::Real32("A", 3), member::Real32("C"), member::Real32("B"), member::End()};
    const float source[] = {1, 2, 3, 4, 5, 6};
    float one[] = {9, 9, 9, 9, 9};
    MergeSingleObject(kFrom, source, kTo, one);
    EXPECT_THAT(one, ElementsAre(2, 3, 9, 9, 1));
    ConvertSingleObject(kFrom, source, kTo, one);
    EXPECT_THAT(one, ElementsAre(2, 3, 0, 0, 1));

    std::vector<float> vertices(10, 9);
    ConvertVertexLayouts(2, kFrom, source, kTo, vertices.data());
    EXPECT_THAT(vertices, ElementsAre(2, 3, 0, 0, 1, 5, 6, 0, 0, 4));
    constexpr TypeDefinition kShorts[] = {member::Int16("A", 2), member::End()};
    int16_t shorts[4];
    ConvertVertexLayouts(2, kFrom, source, kShorts, shorts);
    EXPECT_THAT(shorts, ElementsAre(2, 3, 5, 6));
}

TEST(TreeConversion, FillsExactlyItsSizeWithTextCurvesAndCycles) {
    struct Old {
        int32_t label;
        Ptr<Old> self;
        Array<float> weights;
        int32_t degree;
        Array<float> knots;
        Array<float> controls;
    };
    struct Current {
        sinew_curve2 curve;
        Array<float> weights;
        Ptr<Current> self;
        StringPtr label;
    };
    static constexpr TypeDefinition kOldCurve[] = {member::Int32("Degree"), member::Array("Knots", Real32Type),
                                                   member::Array("Controls", Real32Type), member::End()};
    static constexpr TypeDefinition kOld[5] = {member::Int32("Label"), member::Reference("Self", kOld),
                                               member::Array("Weights", Real32Type), member::Inline("Curve", kOldCurve),
                                               member::End()};
    static constexpr TypeDefinition kCurrent[5] = {
        member::Inline("Curve", Curve2Type), member::Array("Weights", Real32Type), member::Reference("Self", kCurrent),
        member::String("Label"), member::End()};
    float values[] = {0, 1, 2, 3, 4, 5};
    Old old{-12, &old, {3, values}, 1, {2, values}, {6, values}};

    std::vector<uint8_t> memory(GetConvertedTreeSize(kOld, &old, kCurrent));
    ASSERT_EQ(memory.size(), sizeof(Current) + sizeof(FloatCurveData) + 4);
    EXPECT_EQ(ConvertTree(kOld, &old, kCurrent, memory.data()), memory.size());
    const auto* converted = reinterpret_cast<Current*>(memory.data());
    EXPECT_STREQ(converted->label, "-12");
    EXPECT_EQ(converted->self.Get(), converted);
    EXPECT_EQ(converted->weights.data(), values);
    EXPECT_TRUE(CurveIsSound(converted->curve, 3));
    EXPECT_EQ(CurveGetKnotCount(converted->curve), 2);
}

// Objects of a layout with no members take no bytes, so a damaged count of them costs the file nothing.
TEST(TreeConversion, AnArrayOfObjectsThatTakeNoRoomInTheSourceIsRefusedBeyondOne) {
    static constexpr TypeDefinition kNothing[] = {member::End()};
    static constexpr TypeDefinition kOld[] = {member::Array("Edges", kNothing), member::End()};
    static constexpr TypeDefinition kEdge[] = {member::Int32("Index"), member::String("Name"), member::End()};
    static constexpr TypeDefinition kCurrent[] = {member::Array("Edges", kEdge), member::End()};
    struct Edge {
        int32_t index;
        StringPtr name;
    };
    int32_t unread = 0;
    for (const int32_t count : {1, 2, 1000000}) {
        SCOPED_TRACE(count);
        const Array<int32_t> old{count, &unread};
        LogCapture log;
        const Owned<void> converted(ConvertTreeToNewMemory(kOld, &old, kCurrent));
        if (count == 1) {
            ASSERT_TRUE(converted);
            const auto& edges = *static_cast<const Array<Edge>*>(converted.get());
            ASSERT_EQ(edges.Count, 1);
            EXPECT_EQ(edges[0].index, 0);
            EXPECT_EQ(edges[0].name.Get(), nullptr);
            EXPECT_THAT(log.messages, testing::IsEmpty());
        } else {
            EXPECT_FALSE(converted);
            EXPECT_EQ(GetConvertedTreeSize(kOld, &old, kCurrent), 0u);
            EXPECT_THAT(log.messages, testing::Each(testing::HasSubstr("objects that take no room in the source")));
        }
    }
}

}  // namespace
}  // namespace sinew
