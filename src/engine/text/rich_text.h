#pragma once

#include <memory>

#include "engine/foundation/string.h"
#include "engine/text/text_layout.h"

namespace orvandel {

/// A marked-up text that is kept between frames. The `TextDisplay` makes it, lays it out and draws it.
class RichText {
public:
    /// Of the text itself, not of its box, in pixels; -1 before it is laid out.
    float GetWidth() const { return layout ? layout->size.x : -1; }
    float GetHeight() const { return layout ? layout->size.y : -1; }

private:
    friend class TextDisplay;

    explicit RichText(String markup) : markup(std::move(markup)) {}

    String markup;
    std::shared_ptr<const TextLayout> layout;
};

/// Dropping the handle destroys the text.
using RichTextHandle = std::unique_ptr<RichText>;

}  // namespace orvandel
