#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/foundation/non_copyable.h"
#include "engine/foundation/ref.h"
#include "engine/foundation/string.h"

namespace orvandel {

struct ResourceTable;

/// Base of resources that can be shared by name. One leaves its cache when its last reference goes.
class CachedResource : public ReferenceCounted, NonCopyable {
public:
    /// Empty for a resource that is in no cache.
    const String& GetName() const { return name; }

protected:
    CachedResource() = default;
    ~CachedResource() override;

private:
    friend class ResourceCache;

    String name;
    /// Shared, so that a resource which has leaked past its cache can still be released.
    std::shared_ptr<ResourceTable> table;
};

/// Lists the living resources of one kind by name, without owning them, and reports those that outlive it. Any thread
/// may call.
class ResourceCache : NonCopyable {
public:
    /// `kind` begins the leak report: "Texture", "Shader".
    explicit ResourceCache(const char* kind);
    ~ResourceCache();

    Ref<CachedResource> Find(std::string_view name) const;

    /// Returns `resource`, or the one that another thread has listed under the name in the meantime.
    Ref<CachedResource> Add(std::string_view name, const Ref<CachedResource>& resource);

    std::vector<Ref<CachedResource>> All() const;

private:
    const char* kind;
    std::shared_ptr<ResourceTable> table;
};

}  // namespace orvandel
