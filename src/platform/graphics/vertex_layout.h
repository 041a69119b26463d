#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

/// The inputs that every vertex program may read. One that a vertex lacks reads as white if it is a colour, else zero.
enum class VertexInput : uint8_t {
    Position,
    Normal,
    Tangent,
    Binormal,
    Color0,
    Color1,
    TexCoord0,
    TexCoord1,
    TexCoord2,
    TexCoord3,
};
constexpr size_t kVertexInputCount = 10;

enum class ComponentType : uint8_t { Float, UInt8, Int8, UInt16, Int16, UInt32, Int32 };

struct VertexAttribute {
    uint16_t offset = 0;
    ComponentType type = ComponentType::Float;
    /// Zero when the vertex lacks this input.
    uint8_t count = 0;

    bool operator==(const VertexAttribute&) const = default;
};

/// Where each input lies in a vertex. Integer colours and directions are scaled to unit range, and a colour of four
/// bytes lies in memory as blue, green, red, alpha.
struct VertexLayout {
    std::array<VertexAttribute, kVertexInputCount> attributes{};
    uint32_t stride = 0;

    bool operator==(const VertexLayout&) const = default;
};

}  // namespace platform
