#pragma once

#include <cstdint>

// The fixed-function settings of a draw. The numbers are stored in data files, so they must not change.

namespace platform {

/// Which triangles are dropped, by their winding on the screen. Front faces are clockwise.
enum class Cull : uint8_t { None = 1, Clockwise = 2, CounterClockwise = 3 };

enum class Blend : uint8_t {
    Zero = 1,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
};

/// Less one, each value is the set of outcomes that pass: 1 less, 2 equal, 4 greater.
enum class Compare : uint8_t { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class PrimitiveType : uint8_t { PointList = 1, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };

enum class AddressMode : uint8_t { Wrap = 1, Clamp = 3 };

enum class Filter : uint8_t { Point = 1, Linear = 2 };

/// Whole pixels, from the top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

struct SamplerState {
    AddressMode addressU = AddressMode::Wrap;
    AddressMode addressV = AddressMode::Wrap;
    Filter filter = Filter::Linear;

    bool operator==(const SamplerState&) const = default;
};

struct PipelineState {
    Cull cull = Cull::CounterClockwise;
    bool depthTest = true;
    /// Counts only while the depth test is on.
    bool depthWrite = true;
    Compare depthFunc = Compare::LessEqual;
    bool alphaTest = false;
    Compare alphaFunc = Compare::Always;
    uint8_t alphaRef = 0;
    bool blend = false;
    Blend srcBlend = Blend::SrcAlpha;
    Blend destBlend = Blend::InvSrcAlpha;
    bool scissorTest = false;
    PixelRect scissor;

    bool operator==(const PipelineState&) const = default;
};

/// How many vertices, or indices, make up that many primitives.
constexpr uint32_t CountVertices(PrimitiveType type, uint32_t primitives) {
    if (primitives == 0) return 0;
    switch (type) {
    case PrimitiveType::PointList: return primitives;
    case PrimitiveType::LineList: return 2 * primitives;
    case PrimitiveType::LineStrip: return primitives + 1;
    case PrimitiveType::TriangleList: return 3 * primitives;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return primitives + 2;
    }
    return 0;
}

}  // namespace platform
