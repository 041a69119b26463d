#include <algorithm>
#include <utility>

#include "sinew/core/memory.h"
#include "sinew/core/strings.h"
#include "sinew/types/data_type.h"

namespace sinew {
namespace {

/// Compares types without recursing: the types that two members refer to are queued, each pair once, so types that
/// refer to themselves come to an end.
class TypeComparison {
public:
    explicit TypeComparison(NameComparison compareNames = nullptr, const TypeDefinition* excluded = nullptr)
        : compareNames(compareNames), excluded(excluded) {}

    bool AreEqual(const TypeDefinition* a, const TypeDefinition* b) {
        if (!MayBeEqual(a, b)) return false;
        return a == b || (HaveSameMembers(a, b) && QueuedAreEqual());
    }

    const TypeDefinition* AfterPrefix(const TypeDefinition* type, const TypeDefinition* prefix) {
        const TypeDefinition* rest = type && prefix ? SkipMembers(type, prefix) : nullptr;
        return rest && QueuedAreEqual() ? rest : nullptr;
    }

private:
    using Pair = std::pair<const TypeDefinition*, const TypeDefinition*>;

    bool MayBeEqual(const TypeDefinition* a, const TypeDefinition* b) const {
        return !(excluded && b == excluded) && (a == b || (a && b));
    }

    bool MembersMatch(const TypeDefinition& a, const TypeDefinition& b) {
        if (a.Type != b.Type || a.ArrayWidth != b.ArrayWidth) return false;
        if (compareNames && compareNames(a.Name, b.Name) != 0) return false;
        if (a.Type == MemberType::RemovedMember) {
            LogWarning(LogOrigin::NotImplemented, "Switchable types no longer supported in Sinew 2.7+");
            return true;
        }

        const Pair pair(a.ReferenceType.Get(), b.ReferenceType.Get());
        if (!MayBeEqual(pair.first, pair.second)) return false;
        if (pair.first != pair.second && std::ranges::find(queue, pair) == queue.end()) queue.push_back(pair);
        return true;
    }

    /// Where the type goes on after the prefix's members, or null when it does not have them.
    const TypeDefinition* SkipMembers(const TypeDefinition* type, const TypeDefinition* prefix) {
        for (const TypeDefinition& member : Members(prefix)) {
            if (!MembersMatch(*type++, member)) return nullptr;
        }
        return type;
    }

    bool HaveSameMembers(const TypeDefinition* a, const TypeDefinition* b) {
        const TypeDefinition* rest = SkipMembers(a, b);
        return rest && rest->Type == MemberType::EndMember;
    }

    bool QueuedAreEqual() {
        // The queue grows as it is worked through.
        for (size_t i = 0; i < queue.size(); ++i) {
            if (!HaveSameMembers(queue[i].first, queue[i].second)) return false;
        }
        return true;
    }

    NameComparison compareNames;
    const TypeDefinition* excluded;
    Vector<Pair> queue;
};

}  // namespace

bool DataTypesAreEqual(const TypeDefinition* a, const TypeDefinition* b) {
    return TypeComparison().AreEqual(a, b);
}

bool DataTypesAreEqualWithNames(const TypeDefinition* a, const TypeDefinition* b) {
    return DataTypesAreEqualWithNameCallback(a, b, StringDifference);
}

bool DataTypesAreEqualWithNameCallback(const TypeDefinition* a, const TypeDefinition* b, NameComparison compare) {
    return TypeComparison(compare).AreEqual(a, b);
}

bool DataTypesAreEqualExcept(const TypeDefinition* a, const TypeDefinition* b, const TypeDefinition* excluded) {
    return TypeComparison(nullptr, excluded).AreEqual(a, b);
}

const TypeDefinition* DataTypeBeginsWith(const TypeDefinition* type, const TypeDefinition* prefix) {
    return TypeComparison().AfterPrefix(type, prefix);
}

}  // namespace sinew
