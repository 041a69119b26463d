#include "engine/text/layout_cache.h"

#include <utility>

namespace orvandel {
namespace {

constexpr std::size_t kGenerationSize = 512;

std::size_t Hash(std::string_view markup, const Vector2& limit) {
    const std::hash<float> hashFloat;
    return (StringHash{}(markup)*31 + hashFloat(limit.x)) * 31 + hashFloat(limit.y);
}

}  // namespace

const std::shared_ptr<const TextLayout>& LayoutCache::Get(std::string_view markup, const Vector2& limit,
                                                          const FontConfiguration& fonts) {
    const std::size_t key = Hash(markup, limit);
    if (!young.contains(key)) {
        auto remembered = old.extract(key);
        if (young.size() >= kGenerationSize) old = std::exchange(young, {});
        young.insert(std::move(remembered));
    }

    Entry& entry = young[key];
    if (!entry.layout || entry.markup != markup || entry.limit != limit) {
        entry = {markup, limit, std::make_shared<const TextLayout>(LayOutText(markup, limit, fonts))};
    }
    return entry.layout;
}

void LayoutCache::Clear() {
    young.clear();
    old.clear();
}

}  // namespace orvandel
