#include "engine/data/cast/cast.h"

#include <algorithm>
#include <unordered_set>

#include "engine/data/object/binary_serializer.h"
#include "engine/data/object/factory.h"

namespace orvandel {
namespace {

/// Takes the first match out of the list and hands it over, so that it can be destroyed outside the lock.
template <class T, class Predicate>
std::optional<T> Extract(std::vector<T>& list, std::mutex& mutex, Predicate matches) {
    std::lock_guard lock(mutex);
    const auto found = std::find_if(list.begin(), list.end(), matches);
    if (found == list.end()) return std::nullopt;
    std::optional<T> extracted = std::move(*found);
    list.erase(found);
    return extracted;
}

auto CastNamed(std::string_view name) {
    return [name](const std::unique_ptr<Cast>& cast) { return name == cast->GetName(); };
}

void AppendBelow(const String& parent, const std::vector<String>& paths, std::vector<String>& all) {
    for (const String& path : paths) all.push_back(parent + '/' + path);
}

}  // namespace

Cast::~Cast() {
    subCasts.clear();
    // One at a time, because a member's destructor may remove others from the cast.
    while (!members.empty()) {
        const Member last = std::move(members.back());
        members.pop_back();
    }
}

String Cast::GetFileName() const {
    std::lock_guard lock(mutex);
    return fileName;
}

void Cast::SetFileName(String path) {
    std::lock_guard lock(mutex);
    fileName = std::move(path);
}

void Cast::AddMember(Object* object) {
    std::lock_guard lock(mutex);
    members.push_back({.object = object});
}

Object* Cast::AddMember(std::unique_ptr<Object> object) {
    std::lock_guard lock(mutex);
    return members.emplace_back(Member{.object = object.get(), .owned = std::move(object)}).object;
}

bool Cast::RemoveMember(const Object* object) {
    return Extract(members, mutex, [object](const Member& member) { return member.object == object; }).has_value();
}

Object* Cast::FindMember(std::string_view memberName) const {
    return FindMemberExcept(memberName, {});
}

Object* Cast::FindMemberExcept(std::string_view memberName, const std::unordered_set<const Object*>& excluded) const {
    std::lock_guard lock(mutex);
    for (const Member& member : members) {
        if (memberName == member.object->GetName() && !excluded.contains(member.object)) return member.object;
    }
    return nullptr;
}

Cast* Cast::FindSubCast(std::string_view subName) const {
    std::lock_guard lock(mutex);
    const auto found = std::find_if(subCasts.begin(), subCasts.end(), CastNamed(subName));
    return found == subCasts.end() ? nullptr : found->get();
}

Cast& Cast::GetOrCreateSubCast(std::string_view subName) {
    std::lock_guard lock(mutex);
    const auto found = std::find_if(subCasts.begin(), subCasts.end(), CastNamed(subName));
    return found != subCasts.end() ? **found : *subCasts.emplace_back(std::make_unique<Cast>(String(subName)));
}

bool Cast::DeleteSubCast(std::string_view subName) {
    return Extract(subCasts, mutex, CastNamed(subName)).has_value();
}

Object* Cast::CreateMember(const CastDocument::Member& stored) {
    if (stored.className.empty()) return nullptr;
    std::unique_ptr<Object> object = Factory<Object>::Instance().Create(stored.className);
    if (!object) return nullptr;
    object->SetName(stored.name);
    return AddMember(std::move(object));
}

std::vector<String> Cast::Fill(const CastDocument& document, const String& sourceName) {
    std::vector<String> unread;
    // Members of one name match the stored ones in order.
    std::unordered_set<const Object*> filled;
    for (const CastDocument::Member& stored : document.members) {
        Object* object = FindMemberExcept(stored.name, filled);
        if (!object) object = CreateMember(stored);
        if (!object) {
            unread.push_back(stored.name);
            continue;
        }
        filled.insert(object);
        BinarySerializerToObject serializer(stored.fields, sourceName);
        object->Serialize(serializer);
        AppendBelow(stored.name, serializer.GetUnread(), unread);
    }
    for (const CastDocument& stored : document.subCasts) {
        AppendBelow(stored.name, GetOrCreateSubCast(stored.name).Fill(stored, sourceName), unread);
    }
    return unread;
}

CastDocument Cast::ToDocument() const {
    std::lock_guard lock(mutex);
    CastDocument document{.name = name};
    for (const Member& member : members) {
        BinarySerializerFromObject serializer;
        member.object->Serialize(serializer);
        const String className = member.owned ? Factory<Object>::Instance().GetClassName(*member.object) : String();
        document.members.push_back({member.object->GetName(), className, serializer.GetFields()});
    }
    for (const auto& subCast : subCasts) document.subCasts.push_back(subCast->ToDocument());
    return document;
}

}  // namespace orvandel
