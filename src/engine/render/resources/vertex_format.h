#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/graphics/vertex_layout.h"

namespace orvandel {

using platform::ComponentType;

/// A vertex format in the form that draws take. A plain value.
using VertexDeclaration = platform::VertexLayout;

/// The numbers are stored in data files. Elements with a negative one never reach a shader.
enum class VertexUsage : int {
    BoneWeights = -3,
    BoneIndices = -2,
    Unused = -1,
    Position = 0,
    Normal = 3,
    TexCoord = 5,
    Tangent = 6,
    Binormal = 7,
    /// Four `UInt8`, or one `UInt32`, are a `VertexColor`.
    Color = 10,
};

struct VertexElement {
    VertexUsage usage = VertexUsage::Position;
    ComponentType type = ComponentType::Float;
    int count = 0;
    int usageIndex = 0;

    /// In bytes.
    int GetComponentSize() const;
    int GetSize() const { return GetComponentSize() * count; }

    bool operator==(const VertexElement&) const = default;
};

inline constexpr VertexElement kPositionElement{VertexUsage::Position, ComponentType::Float, 3};
inline constexpr VertexElement kNormalElement{VertexUsage::Normal, ComponentType::Float, 3};
inline constexpr VertexElement kColorElement{VertexUsage::Color, ComponentType::UInt8, 4};
inline constexpr VertexElement kTexCoord0Element{VertexUsage::TexCoord, ComponentType::Float, 2, 0};
inline constexpr VertexElement kTexCoord1Element{VertexUsage::TexCoord, ComponentType::Float, 2, 1};

/// The elements of a vertex, in order and without padding.
class VertexFormat {
public:
    VertexFormat() = default;
    VertexFormat(std::initializer_list<VertexElement> elements) : elements(elements) {}

    void AddElement(const VertexElement& element) { elements.push_back(element); }
    void RemoveUsage(VertexUsage usage);

    std::span<const VertexElement> GetElements() const { return elements; }
    int GetStride() const;
    bool HasUsage(VertexUsage usage) const;

    /// The first element when none matches; the format must not be empty.
    const VertexElement& FindElement(VertexUsage usage, int usageIndex = 0) const;

    /// In bytes; 0 when no element matches.
    int GetElementOffset(VertexUsage usage, int usageIndex = 0) const;

    /// Shaders see two colours and four sets of texture coordinates; further ones only take up room.
    VertexDeclaration CreateDeclaration() const;

    bool operator==(const VertexFormat&) const = default;

private:
    std::vector<VertexElement> elements;
};

}  // namespace orvandel
