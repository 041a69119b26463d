#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/data/cast/cast_document.h"
#include "engine/data/object/object.h"
#include "engine/foundation/non_copyable.h"

namespace orvandel {

/// A named list of objects that are stored together in one file, and the casts below it.
///
/// It deletes the members it owns. A borrowed member must stay alive for as long as the cast is searched, loaded or
/// saved, but deleting the cast does not touch it. The lists are locked; the objects in them are not.
class Cast : NonCopyable {
public:
    explicit Cast(String name = {}) : name(std::move(name)) {}
    ~Cast();

    const String& GetName() const { return name; }

    /// Without the ending ".bin"; may hold shortcuts.
    String GetFileName() const;
    void SetFileName(String path);

    /// Appends a member that the cast only borrows.
    void AddMember(Object* object);
    /// Appends a member that the cast owns.
    Object* AddMember(std::unique_ptr<Object> object);
    /// Deletes the object only when the cast owns it. False when it is no member.
    bool RemoveMember(const Object* object);

    /// The first member that has this name now, or null.
    Object* FindMember(std::string_view memberName) const;

    /// The members of class `T`, in order.
    template <class T = Object>
    std::vector<T*> GetMembers() const {
        std::lock_guard lock(mutex);
        std::vector<T*> found;
        for (const Member& member : members) {
            if (T* object = dynamic_cast<T*>(member.object)) found.push_back(object);
        }
        return found;
    }

    Cast* FindSubCast(std::string_view subName) const;
    Cast& GetOrCreateSubCast(std::string_view subName);
    bool DeleteSubCast(std::string_view subName);

    /// Fills the members that exist, by name, and creates the others, owned, by class name. Returns what nothing read,
    /// as "Member" or "Member/Group/Key": in authored content that is a typing mistake.
    std::vector<String> Fill(const CastDocument& document, const String& sourceName = {});

    /// Only owned members are stored with their class. The members must not call the cast meanwhile.
    CastDocument ToDocument() const;

private:
    struct Member {
        Object* object = nullptr;
        std::unique_ptr<Object> owned;
    };

    Object* FindMemberExcept(std::string_view memberName, const std::unordered_set<const Object*>& excluded) const;
    Object* CreateMember(const CastDocument::Member& stored);

    const String name;
    mutable std::mutex mutex;
    String fileName;
    std::vector<Member> members;
    std::vector<std::unique_ptr<Cast>> subCasts;
};

}  // namespace orvandel
