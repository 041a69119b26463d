#include "sinew/types/type_conversion.h"

#include <algorithm>

#include "sinew/core/strings.h"
#include "sinew/math/half.h"
#include "sinew/math/scalar.h"

namespace sinew {
namespace {

using enum MemberType;

bool IsNumber(MemberType type) {
    return type >= Real32Member && type <= Real16Member;
}

/// The stored value that stands for 1.0; zero for a kind that is not normalised.
int32_t FullScale(MemberType type) {
    switch (type) {
    case BinormalInt8Member: return INT8_MAX;
    case NormalUInt8Member: return UINT8_MAX;
    case BinormalInt16Member: return INT16_MAX;
    case NormalUInt16Member: return UINT16_MAX;
    default: return 0;
    }
}

int32_t LoadInteger(MemberType type, const void* element) {
    switch (type) {
    case Int8Member:
    case BinormalInt8Member: return LoadUnaligned<int8_t>(element);
    case UInt8Member:
    case NormalUInt8Member: return LoadUnaligned<uint8_t>(element);
    case Int16Member:
    case BinormalInt16Member: return LoadUnaligned<int16_t>(element);
    case UInt16Member:
    case NormalUInt16Member: return LoadUnaligned<uint16_t>(element);
    case Int32Member:
    case UInt32Member: return LoadUnaligned<int32_t>(element);  // Signed on purpose: callers rely on the wrap.
    default: return 0;
    }
}

/// Keeps the low bits.
void StoreInteger(int32_t size, void* element, int32_t value) {
    switch (size) {
    case 1: return StoreUnaligned(element, static_cast<uint8_t>(value));
    case 2: return StoreUnaligned(element, static_cast<uint16_t>(value));
    default: return StoreUnaligned(element, value);
    }
}

void ConvertNumber(MemberType sourceType, const void* source, MemberType destType, void* dest) {
    if (destType == Real32Member) return StoreUnaligned(dest, ReadMemberAsReal32(sourceType, source));
    if (destType == Real16Member) return StoreUnaligned(dest, FloatToHalf(ReadMemberAsReal32(sourceType, source)));
    const auto scale = static_cast<float>(FullScale(destType));
    const int32_t value = scale != 0 ? RoundToInt32(ReadMemberAsReal32(sourceType, source) * scale)
                                     : ReadMemberAsInt32(sourceType, source);
    StoreInteger(GetMemberTypeInfo(destType).Size64, dest, value);
}

void MergeMember(const TypeDefinition& sourceMember, const void* source, const TypeDefinition& destMember, void* dest) {
    if (sourceMember.Type == InlineMember) {
        if (destMember.Type != InlineMember) return;
        MergeSingleObject(sourceMember.ReferenceType, source, destMember.ReferenceType, dest);
    } else if (sourceMember.Type == destMember.Type) {
        std::memcpy(dest, source, std::min(GetMemberTypeSize(sourceMember), GetMemberTypeSize(destMember)));
    } else if (IsNumber(destMember.Type)) {
        const int32_t width = std::min(GetMemberArrayWidth(sourceMember), GetMemberArrayWidth(destMember));
        for (int32_t i = 0; i < width; ++i) {
            ConvertNumber(sourceMember.Type, OffsetBytes(source, i * GetMemberUnitSize(sourceMember)), destMember.Type,
                          OffsetBytes(dest, i * GetMemberUnitSize(destMember)));
        }
    }
}

}  // namespace

int32_t ReadMemberAsInt32(MemberType type, const void* element) {
    if (type == StringMember) {
        const auto* text = LoadUnaligned<const char*>(element);
        return text ? StringToInt32(text) : 0;
    }
    if (type == Real32Member || type == Real16Member) return RoundToInt32(ReadMemberAsReal32(type, element));
    const int32_t value = LoadInteger(type, element);
    const int32_t half = FullScale(type) / 2;
    return half == 0 ? value : (value > half) - (value < -half);
}

float ReadMemberAsReal32(MemberType type, const void* element) {
    if (type == StringMember) {
        const auto* text = LoadUnaligned<const char*>(element);
        return text ? StringToReal32(text) : 0;
    }
    if (type == Real32Member) return LoadUnaligned<float>(element);
    if (type == Real16Member) return HalfToFloat(LoadUnaligned<uint16_t>(element));
    return static_cast<float>(LoadInteger(type, element)) / static_cast<float>(std::max(FullScale(type), 1));
}

int32_t FindMemberOffset(const TypeDefinition* type, const char* name, const TypeDefinition*& member) {
    int32_t offset = 0;
    for (const TypeDefinition& candidate : Members(type)) {
        if (StringsAreEqualLowercaseOrCallback(candidate.Name, name)) {
            member = &candidate;
            return offset;
        }
        offset += GetMemberTypeSize(candidate);
    }
    member = nullptr;
    return -1;
}

bool FindMatchingMember(const TypeDefinition* type, const void* object, const char* name, Variant& result) {
    const TypeDefinition* member;
    const int32_t offset = FindMemberOffset(type, name, member);
    result = {member, member && object ? OffsetBytes(const_cast<void*>(object), offset) : nullptr};
    return member != nullptr;
}

void ConvertSingleObject(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType,
                         void* dest) {
    MakeEmptyDataTypeObject(destType, dest);
    MergeSingleObject(sourceType, source, destType, dest);
}

void MergeSingleObject(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType,
                       void* dest) {
    if (!source) return;
    for (const TypeDefinition& member : Members(destType)) {
        Variant match;
        if (FindMatchingMember(sourceType, source, member.Name, match)) {
            MergeMember(*match.Type, match.Object, member, dest);
        }
        dest = OffsetBytes(dest, GetMemberTypeSize(member));
    }
}

}  // namespace sinew
