#include "engine/render/resources/resource_cache.h"

#include <cstdint>
#include <map>
#include <mutex>

#include "engine/foundation/log.h"

namespace orvandel {

struct ResourceTable {
    std::mutex mutex;
    std::map<std::string, CachedResource*, std::less<>> entries;
};

CachedResource::~CachedResource() {
    if (!table) return;
    const std::lock_guard lock(table->mutex);
    // Another thread may have found this one dying and listed a successor.
    const auto entry = table->entries.find(name);
    if (entry != table->entries.end() && entry->second == this) table->entries.erase(entry);
}

ResourceCache::ResourceCache(const char* kind) : kind(kind), table(std::make_shared<ResourceTable>()) {}

ResourceCache::~ResourceCache() {
    const std::lock_guard lock(table->mutex);
    for (const auto& [name, resource] : table->entries) {
        DebugPrint("%s <%s> (0x%08x) was not deleted (reference count=%d)!", kind, name.c_str(),
                   static_cast<uint32_t>(reinterpret_cast<uintptr_t>(resource)), resource->GetReferenceCount());
    }
}

Ref<CachedResource> ResourceCache::Find(std::string_view name) const {
    const std::lock_guard lock(table->mutex);
    const auto entry = table->entries.find(name);
    return entry == table->entries.end() ? nullptr : Ref<CachedResource>::IfAlive(entry->second);
}

Ref<CachedResource> ResourceCache::Add(std::string_view name, const Ref<CachedResource>& resource) {
    const std::lock_guard lock(table->mutex);
    CachedResource*& listed = table->entries[std::string(name)];
    if (auto earlier = Ref<CachedResource>::IfAlive(listed)) return earlier;

    resource->name = name;
    resource->table = table;
    listed = resource.Get();
    return resource;
}

std::vector<Ref<CachedResource>> ResourceCache::All() const {
    std::vector<Ref<CachedResource>> resources;
    const std::lock_guard lock(table->mutex);
    for (const auto& entry : table->entries) {
        if (auto resource = Ref<CachedResource>::IfAlive(entry.second)) resources.push_back(std::move(resource));
    }
    return resources;
}

}  // namespace orvandel
