#include <algorithm>
#include <numeric>

#include <gmock/gmock.h>

#include "sinew/log_capture.h"
#include "sinew/math/transform.h"
#include "sinew/types/member_iterator.h"
#include "sinew/types/type_table.h"
#include "sinew/types/type_validation.h"
#include "sinew/types/variant_builder.h"

namespace sinew {
namespace {

using testing::ElementsAre;

TEST(DataType, SwapsAndClearsMembersAtAnyByte) {
    const TypeDefinition inner[] = {member::Int16("A", 2), member::End()};
    const TypeDefinition mixed[] = {member::UInt8("B"), member::Inline("I", inner), member::Real32("R"), member::End()};
    uint8_t bytes[18];
    std::iota(std::begin(bytes), std::end(bytes), 0);
    ReverseTypeArray(mixed, 2, bytes);
    EXPECT_THAT(bytes, ElementsAre(0, 2, 1, 4, 3, 8, 7, 6, 5, 9, 11, 10, 13, 12, 17, 16, 15, 14));
    EXPECT_EQ(GetTypeMarshalling(mixed), 7u);

    const TypeDefinition placed[] = {member::UInt8("B"), member::Transform("T", 2), member::Int32("N"), member::End()};
    std::vector<uint8_t> object(141, 0xFF);
    EXPECT_EQ(MakeEmptyDataTypeObject(placed, object.data()), 141);
    EXPECT_EQ(std::memcmp(&object[69], &kIdentityTransform, 68), 0);
    EXPECT_EQ(LoadUnaligned<int32_t>(&object[137]), 0);
}

TEST(DataType, ValuesHaveTheirWidthAndEveryReferenceIsOne) {
    using member::ValueKind;
    const struct {
        TypeDefinition member;
        int32_t width;
        bool refused;
    } cases[] = {
        {member::Int16("A", 3), 3, false},
        {member::Real32("B"), 1, false},
        {ValueKind{MemberType::RemovedMember}("C", 2), 2, false},
        {ValueKind{MemberType::ReferenceMember}("D", 2), 1, true},
        {ValueKind{MemberType::StringMember}("E", 4), 1, true},
        {ValueKind{MemberType::EmptyReferenceMember}("F", 3), 1, true},
    };
    for (const auto& [record, width, refused] : cases) {
        SCOPED_TRACE(record.Name.Get());
        LogCapture log;
        EXPECT_EQ(GetMemberArrayWidth(record), width);
        EXPECT_EQ(log.messages.size(), refused ? 1u : 0u);
    }
    const TypeDefinition type[] = {member::Int16("A", 3), member::Real32("B"), member::End()};
    EXPECT_EQ(GetTotalObjectSize(type), 10);
}

TEST(DataType, ComparesRecursiveTypes) {
    TypeDefinition a[] = {member::Int32("Value"), member::Reference("Next", nullptr), member::End()};
    TypeDefinition b[] = {member::Int32("Other"), member::Reference("Next", nullptr), member::End()};
    a[1].ReferenceType = a;
    b[1].ReferenceType = b;
    EXPECT_TRUE(DataTypesAreEqual(a, b));
    EXPECT_FALSE(DataTypesAreEqualWithNames(a, b));
    EXPECT_FALSE(DataTypesAreEqualExcept(a, b, b));
    EXPECT_EQ(DataTypeBeginsWith(a, b), a + 2);
    EXPECT_EQ(DataTypeBeginsWith(a, Int32Type), a + 1);
    EXPECT_EQ(DataTypeBeginsWith(Int32Type, a), nullptr);

    b[1].ReferenceType = Int32Type;
    EXPECT_FALSE(DataTypesAreEqual(a, b));
    const TypeDefinition widthOfOne[] = {member::Int32("Int32", 1), member::End()};
    EXPECT_FALSE(DataTypesAreEqual(widthOfOne, Int32Type));
}

TEST(DataType, ValidationRefusesWhatWalkersCannotSurvive) {
    TypeDefinition type[2];
    const auto passes = [&](TypeDefinition first, TypeDefinition second = member::End()) {
        type[0] = first;
        type[1] = second;
        const auto readable = [&](const void* address) { return address == type ? sizeof type : 0; };
        return TypeValidator(readable).Validate(type);
    };
    EXPECT_TRUE(passes(member::Reference(nullptr, type)));
    EXPECT_FALSE(passes(member::Inline(nullptr, type)));
    EXPECT_FALSE(passes(member::Reference(nullptr, Int32Type)));
    EXPECT_FALSE(passes(member::Int32("Outside the file")));
    EXPECT_FALSE(passes(member::Int32(nullptr), member::Int32(nullptr)));
    EXPECT_FALSE(passes(member::Int32(nullptr, -1)));
    EXPECT_FALSE(passes(member::Int32(nullptr, 1 << 30)));
    EXPECT_FALSE(passes(member::Make(MemberType{23}, nullptr, nullptr, 0)));
}

TEST(VariantBuilder, BuildsWhatTheIteratorReadsBack) {
    LeakCheck leaks;
    StringTable* strings = NewStringTable();
    int32_t items[] = {5, 6, 7};
    const float weights[] = {1, 2};
    VariantBuilder* builder = BeginVariant(strings);
    AddInt32Member(builder, "Count", 42);
    AddStringMember(builder, "Label", "hip");
    AddReal32ArrayMember(builder, "Weights", 2, weights);
    AddReferenceMember(builder, "Last", Int32Type, &items[2]);
    AddDynamicArrayMember(builder, "Items", 3, Int32Type, items);
    EXPECT_EQ(GetResultingVariantObjectSize(builder), 40);
    TypeDefinition* type;
    void* object;
    ASSERT_TRUE(EndVariant(builder, type, object));

    MemberIterator it, child;
    InitializeMemberIterator(type, object, it);
    EXPECT_EQ(LoadUnaligned<int32_t>(it.Object), 42);
    AdvanceMemberIterator(it);
    EXPECT_EQ(it.ReferencedObject(), MapString(strings, "hip"));
    AdvanceMemberIterator(it);
    EXPECT_EQ(it.MemberCount(), 2);
    AdvanceMemberIterator(it);
    IterateOverInlineSubMembers(it, child);
    EXPECT_EQ(LoadUnaligned<int32_t>(child.Object), 7);
    AdvanceMemberIterator(it);
    std::vector<int32_t> seen;
    for (IterateOverSubMembers(it, child); MemberIteratorIsValid(child); AdvanceMemberIterator(child)) {
        seen.push_back(LoadUnaligned<int32_t>(child.Object));
    }
    EXPECT_THAT(seen, ElementsAre(5, 6, 7));
    AdvanceMemberIterator(it);
    EXPECT_FALSE(MemberIteratorIsValid(it));
    FreeMemoryBlock(type);
    FreeStringTable(strings);
}

TEST(MemberIterator, ShowsTheMemberTypeItHasReadAndItsOwnDefaultsForFieldsAMemberLacks) {
    const TypeDefinition type[] = {member::Int32("A"), member::Int32("B", 2), member::End()};
    const TypeDefinition emptyType[] = {member::End()};
    int32_t values[] = {1, 2, 3};

    MemberIterator it;
    InitializeMemberIterator(nullptr, values, it);
    EXPECT_EQ(it.MemberType, kMemberTypeNotYetRead);
    EXPECT_FALSE(MemberIteratorIsValid(it));

    InitializeMemberIterator(type, values, it);
    EXPECT_EQ(it.MemberType, MemberType::Int32Member);
    AdvanceMemberIterator(it);
    // A plain number has no count, type or object of its own: the view shows the record's.
    ASSERT_NE(it.CountField, nullptr);
    EXPECT_EQ(LoadUnaligned<int32_t>(it.CountField), 2);
    EXPECT_EQ(LoadUnaligned<const TypeDefinition*>(it.TypeField), nullptr);
    EXPECT_EQ(LoadUnaligned<void*>(it.ObjectField), nullptr);
    EXPECT_EQ(it.ArrayField, nullptr);

    // A copy reads its own defaults, not those of the iterator it was copied from.
    const MemberIterator copy = it;
    EXPECT_NE(copy.CountField, it.CountField);
    EXPECT_EQ(copy.MemberCount(), 2);

    InitializeArrayIterator(IteratorKind::Objects, type, 1, values, it);
    EXPECT_EQ(it.MemberType, MemberType::Int32Member);
    EXPECT_EQ(it.ObjectSize, 12);
    InitializeArrayIterator(IteratorKind::Objects, emptyType, 1, values, it);
    EXPECT_EQ(it.MemberType, MemberType::EndMember);
    EXPECT_FALSE(MemberIteratorIsValid(it));
    // A damaged count must not walk on past the array.
    InitializeArrayIterator(IteratorKind::Objects, type, -1, values, it);
    EXPECT_FALSE(MemberIteratorIsValid(it));
}

TEST(VariantBuilder, ABuilderOrAResultThatMemoryRefusesIsNull) {
    LeakCheck leaks;
    StringTable* strings = NewStringTable();
    {
        const RefusingHeap heap(0);
        EXPECT_EQ(BeginVariant(strings), nullptr);
    }
    VariantBuilder* builder = BeginVariant(strings);
    AddInt32Member(builder, "Kept", 1);
    TypeDefinition stale[1];
    TypeDefinition* type = stale;
    void* object = stale;
    {
        const RefusingHeap heap(0);
        EXPECT_FALSE(EndVariant(builder, type, object));
    }
    EXPECT_EQ(type, nullptr);
    EXPECT_EQ(object, nullptr);
    FreeStringTable(strings);
}

TEST(VariantBuilder, AMemberThatMemoryRefusesFailsTheVariantRatherThanGoMissing) {
    LeakCheck leaks;
    StringTable* strings = NewStringTable();
    VariantBuilder* builder = BeginVariant(strings);
    AddInt32Member(builder, "Kept", 1);
    {
        const RefusingHeap heap(0);
        // The second member's name needs room in the table, which has none.
        AddInt32Member(builder, std::string(5000, 'x').c_str(), 2);
    }
    TypeDefinition stale[1];
    TypeDefinition* type = stale;
    void* object = stale;
    EXPECT_FALSE(EndVariant(builder, type, object));
    EXPECT_EQ(type, nullptr);
    EXPECT_EQ(object, nullptr);
    FreeStringTable(strings);
}

}  // namespace
}  // namespace sinew
