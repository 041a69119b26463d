#pragma once

#include <memory>
#include <unordered_map>

#include "engine/foundation/string.h"
#include "engine/text/text_layout.h"

namespace orvandel {

/// Remembers recent layouts, because menus ask for the same ones every frame. A hit allocates nothing.
///
/// Layouts age in two generations: when the young one is full the old one is dropped, and a hit makes an old layout
/// young again. So the stream of one-off strings from a fade never pushes out those in steady use.
class LayoutCache {
public:
    const std::shared_ptr<const TextLayout>& Get(std::string_view markup, const Vector2& limit,
                                                 const FontConfiguration& fonts);
    void Clear();

private:
    struct Entry {
        String markup;
        Vector2 limit;
        std::shared_ptr<const TextLayout> layout;
    };

    // By the hash of mark-up and limit. Two texts with one hash merely take turns.
    std::unordered_map<std::size_t, Entry> young, old;
};

}  // namespace orvandel
