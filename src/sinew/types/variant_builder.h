#pragma once

/// Assembles a new type and one object of it, member by member. Names and string values are interned in the caller's
/// table, which must outlive the result; what references and dynamic arrays point to is not copied. Ending or
/// aborting frees the builder, and ending fails if memory ran out along the way.

#include <cstdint>

#include "sinew/core/memory.h"
#include "sinew/core/string_table.h"
#include "sinew/types/data_type.h"

namespace sinew {

struct VariantBuilder;

VariantBuilder* BeginVariant(StringTable* strings);

void AddInt32Member(VariantBuilder* builder, const char* name, int32_t value);
void AddUInt32Member(VariantBuilder* builder, const char* name, uint32_t value);
void AddReal32Member(VariantBuilder* builder, const char* name, float value);
void AddStringMember(VariantBuilder* builder, const char* name, const char* value);
void AddInt32ArrayMember(VariantBuilder* builder, const char* name, int32_t width, const int32_t* values);
void AddReal32ArrayMember(VariantBuilder* builder, const char* name, int32_t width, const float* values);
void AddReferenceMember(VariantBuilder* builder, const char* name, const TypeDefinition* type, void* value);
void AddDynamicArrayMember(VariantBuilder* builder, const char* name, int32_t count, const TypeDefinition* type,
                           void* items);

int32_t GetResultingVariantTypeSize(const VariantBuilder* builder);
int32_t GetResultingVariantObjectSize(const VariantBuilder* builder);

/// One FreeMemoryBlock of the type frees the object too.
bool EndVariant(VariantBuilder* builder, TypeDefinition*& type, void*& object);
bool EndVariantInPlace(VariantBuilder* builder, void* typeMemory, TypeDefinition*& type, void* objectMemory,
                       void*& object);
void AbortVariant(VariantBuilder* builder);

}  // namespace sinew
