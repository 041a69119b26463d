#include "sinew/types/type_validation.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "sinew/core/log.h"

namespace sinew {
namespace {

// Far beyond any real type. They bound the recursion and the time of every walk over one object.
constexpr int32_t kMaxInlineDepth = 64;
constexpr int64_t kMaxMembers = 1 << 20;

}  // namespace

TypeValidator::TypeValidator(ReadableBytes readableBytes, bool namesArePointers)
    : readableBytes(std::move(readableBytes)), namesArePointers(namesArePointers) {}

bool TypeValidator::Validate(const TypeDefinition* type) {
    if (type) pending.push_back(type);
    while (!failed && !pending.empty()) {
        const TypeDefinition* next = pending.back();
        pending.pop_back();
        Measure(next, 0);
    }
    return !failed;
}

const TypeValidator::Extent* TypeValidator::Measure(const TypeDefinition* type, int32_t depth) {
    if (const auto known = passed.find(type); known != passed.end()) return &known->second;
    if (depth > kMaxInlineDepth) return Refuse("it holds itself inline");
    if (reinterpret_cast<uintptr_t>(type) % alignof(TypeDefinition) != 0) return Refuse("it is misaligned");

    Extent extent;
    const size_t recordCount = readableBytes(type) / sizeof(TypeDefinition);
    for (size_t i = 0; i < recordCount; ++i) {
        const TypeDefinition& member = type[i];
        if (member.Type == MemberType::EndMember) return &(passed[type] = extent);
        if (const char* fault = FindFault(member)) return Refuse(fault);

        ++extent.members;
        const int64_t width = MemberTypeHasWidth(member.Type) ? std::max(member.ArrayWidth, 1) : 1;
        extent.bytes += width * GetMemberTypeInfo(member.Type).Size64;
        if (member.ReferenceType && member.Type == MemberType::InlineMember) {
            const Extent* inner = Measure(member.ReferenceType, depth + 1);
            if (!inner) return nullptr;
            extent.bytes += inner->bytes;
            extent.members += inner->members;
            extent.depth = std::max(extent.depth, inner->depth + 1);
        } else if (member.ReferenceType) {
            pending.push_back(member.ReferenceType);
        }
        if (extent.bytes > INT32_MAX || extent.members > kMaxMembers || extent.depth > kMaxInlineDepth) {
            return Refuse("it is too large");
        }
    }
    return Refuse("it has no end record");
}

const char* TypeValidator::FindFault(const TypeDefinition& member) const {
    if (static_cast<uint32_t>(member.Type) >= kMemberTypeCount) return "a member is of an unknown kind";
    if (member.ArrayWidth < 0) return "a member has a negative width";
    if (namesArePointers && member.Name) {
        const size_t room = readableBytes(member.Name);
        if (room == 0 || !std::memchr(member.Name, '\0', room)) return "a member's name has no end";
    }
    return nullptr;
}

std::nullptr_t TypeValidator::Refuse(const char* reason) {
    LogError(LogOrigin::DataType, "Invalid data type definition: %s", reason);
    failed = true;
    return nullptr;
}

}  // namespace sinew
