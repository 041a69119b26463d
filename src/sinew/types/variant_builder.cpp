#include "sinew/types/variant_builder.h"

#include <cstring>

#include "sinew/core/aggr_allocator.h"
#include "sinew/core/stack_allocator.h"
#include "sinew/types/type_table.h"

namespace sinew {

struct VariantBuilder {
    StringTable* strings = nullptr;
    StackAllocator records;
    StackAllocator words;  // Every value that can be added is a whole number of 32-bit words.
    bool failed = false;
};

namespace {

constexpr int32_t kUnitsPerBlock = 64;
constexpr int32_t kWordSize = sizeof(uint32_t);

void Push(VariantBuilder& builder, StackAllocator& stack, const void* unit) {
    builder.failed |= !MultipleNewStackUnits(stack, 1, nullptr, unit);
}

const char* Intern(VariantBuilder& builder, const char* string) {
    const char* copy = MapString(builder.strings, string);
    builder.failed |= !copy;
    return copy;
}

void AddMember(VariantBuilder& builder, TypeDefinition record, const void* value) {
    record.Name = Intern(builder, record.Name);
    Push(builder, builder.records, &record);
    const int32_t size = GetMemberTypeSize(record);
    for (int32_t offset = 0; offset < size; offset += kWordSize)
        Push(builder, builder.words, OffsetBytes(value, offset));
}

}  // namespace

VariantBuilder* BeginVariant(StringTable* strings) {
    auto* builder = New<VariantBuilder>();
    if (!builder) return nullptr;
    builder->strings = strings;
    InitializeUnboundedStack(builder->records, sizeof(TypeDefinition), kUnitsPerBlock);
    InitializeUnboundedStack(builder->words, kWordSize, kUnitsPerBlock);
    return builder;
}

void AddInt32Member(VariantBuilder* builder, const char* name, int32_t value) {
    AddMember(*builder, member::Int32(name), &value);
}

void AddUInt32Member(VariantBuilder* builder, const char* name, uint32_t value) {
    AddMember(*builder, member::UInt32(name), &value);
}

void AddReal32Member(VariantBuilder* builder, const char* name, float value) {
    AddMember(*builder, member::Real32(name), &value);
}

void AddStringMember(VariantBuilder* builder, const char* name, const char* value) {
    const char* copy = Intern(*builder, value);
    AddMember(*builder, member::String(name), &copy);
}

void AddInt32ArrayMember(VariantBuilder* builder, const char* name, int32_t width, const int32_t* values) {
    AddMember(*builder, member::Int32(name, width), values);
}

void AddReal32ArrayMember(VariantBuilder* builder, const char* name, int32_t width, const float* values) {
    AddMember(*builder, member::Real32(name, width), values);
}

void AddReferenceMember(VariantBuilder* builder, const char* name, const TypeDefinition* type, void* value) {
    AddMember(*builder, member::Reference(name, type), &value);
}

void AddDynamicArrayMember(VariantBuilder* builder, const char* name, int32_t count, const TypeDefinition* type,
                           void* items) {
    const Array<uint8_t> value = {count, static_cast<uint8_t*>(items)};
    AddMember(*builder, member::Array(name, type), &value);
}

int32_t GetResultingVariantTypeSize(const VariantBuilder* builder) {
    return (GetStackUnitCount(builder->records) + 1) * builder->records.UnitSize;
}

int32_t GetResultingVariantObjectSize(const VariantBuilder* builder) {
    // Even an empty object needs an address of its own.
    const int32_t wordCount = GetStackUnitCount(builder->words);
    return (wordCount ? wordCount : 1) * kWordSize;
}

bool EndVariant(VariantBuilder* builder, TypeDefinition*& type, void*& object) {
    AggrAllocator aggr;
    void* typeMemory;
    void* objectMemory;
    AggrAllocPtr(aggr, typeMemory, static_cast<size_t>(GetResultingVariantTypeSize(builder)));
    AggrAllocPtr(aggr, objectMemory, static_cast<size_t>(GetResultingVariantObjectSize(builder)));
    if (!builder->failed) EndAggrAlloc(aggr);
    return EndVariantInPlace(builder, typeMemory, type, objectMemory, object);
}

bool EndVariantInPlace(VariantBuilder* builder, void* typeMemory, TypeDefinition*& type, void* objectMemory,
                       void*& object) {
    const bool complete = typeMemory && objectMemory && !builder->failed;
    type = complete ? static_cast<TypeDefinition*>(typeMemory) : nullptr;
    object = complete ? objectMemory : nullptr;
    if (complete) {
        CopyStackToArray(builder->records, type);
        type[GetStackUnitCount(builder->records)] = member::End();
        CopyStackToArray(builder->words, object);
    }
    Delete(builder);
    return complete;
}

void AbortVariant(VariantBuilder* builder) {
    Delete(builder);
}

}  // namespace sinew
