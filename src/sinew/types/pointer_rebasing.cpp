#include "sinew/types/pointer_rebasing.h"

#include <unordered_set>

#include "sinew/core/memory.h"
#include "sinew/types/pointer_members.h"

namespace sinew {
namespace {

struct Rebasing {
    ptrdiff_t offset;
    bool rebaseStrings;
    sinew_rebase_string_callback callback;
    void* callbackData;
    // Fields rather than objects are marked, since an object and an array may overlap.
    std::unordered_set<const void*> visited;
    Vector<PointerTarget> pending;

    bool Run(const TypeDefinition* type, void* root) {
        pending.push_back({type, 1, root});
        while (!pending.empty()) {
            const PointerTarget objects = pending.back();
            pending.pop_back();
            if (!objects.address || !TypeHasPointers(objects.type)) continue;
            ForEachPointerMember(objects.type, static_cast<uint8_t*>(objects.address), objects.count,
                                 [&](const TypeDefinition& member, uint8_t* field) { RebaseMember(member, field); });
        }
        return true;
    }

    /// Gives the new pointer; null when there is none or the field has been done before.
    void* Move(void* field) {
        const auto old = LoadUnaligned<uintptr_t>(field);
        if (old == 0 || !visited.insert(field).second) return nullptr;
        StoreUnaligned(field, old + offset);
        return LoadUnaligned<void*>(field);
    }

    void RebaseString(void* field) {
        if (!callback) {
            if (rebaseStrings) Move(field);
        } else if (visited.insert(field).second) {
            StoreUnaligned(field, callback(callbackData, static_cast<uint32_t>(LoadUnaligned<uintptr_t>(field))));
        }
    }

    void RebaseTypeAt(void* field) {
        for (auto* member = static_cast<TypeDefinition*>(Move(field)); member != Members::End(); ++member) {
            RebaseString(&member->Name);
            RebaseTypeAt(&member->ReferenceType);
        }
    }

    void RebaseMember(const TypeDefinition& member, uint8_t* field) {
        if (member.Type == MemberType::StringMember) return RebaseString(field);
        if (IsVariant(member.Type)) RebaseTypeAt(field);
        if (member.Type == MemberType::EmptyReferenceMember || !Move(field + DataFieldOffset(member.Type))) return;

        const PointerTarget target = ReadPointerMember(member, field);
        if (member.Type != MemberType::ArrayOfReferencesMember) return pending.push_back(target);
        for (int32_t i = 0; i < target.count; ++i) {
            pending.push_back({target.type, 1, Move(OffsetBytes(target.address, i * sizeof(void*)))});
        }
    }
};

}  // namespace

bool RebasePointers(const TypeDefinition* type, void* object, ptrdiff_t offset, bool rebaseStrings) {
    return Rebasing{offset, rebaseStrings}.Run(type, object);
}

bool RebasePointersStringCallback(const TypeDefinition* type, void* object, ptrdiff_t offset,
                                  sinew_rebase_string_callback callback, void* callbackData) {
    return Rebasing{offset, false, callback, callbackData}.Run(type, object);
}

}  // namespace sinew
