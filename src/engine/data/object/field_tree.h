#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/foundation/string.h"

namespace orvandel {

/// A stored field or group of fields, apart from any class. Every numeric type is a row of numbers: one for a bool,
/// int, unsigned or float, two or three for a vector, and four for a colour (r, g, b, a), a quaternion (w, x, y, z) or
/// a rectangle (x, y, width, height).
struct FieldNode {
    enum class Kind : uint8_t { Group, Numbers, Text };

    static FieldNode Group(String key, std::vector<FieldNode> children = {}) {
        return {.kind = Kind::Group, .key = std::move(key), .children = std::move(children)};
    }
    static FieldNode Numbers(String key, std::vector<double> numbers) {
        return {.kind = Kind::Numbers, .key = std::move(key), .numbers = std::move(numbers)};
    }
    static FieldNode Text(String key, String text) {
        return {.kind = Kind::Text, .key = std::move(key), .text = std::move(text)};
    }

    bool operator==(const FieldNode&) const = default;

    Kind kind = Kind::Group;
    String key;
    std::vector<double> numbers;
    String text;
    std::vector<FieldNode> children;
};

}  // namespace orvandel
