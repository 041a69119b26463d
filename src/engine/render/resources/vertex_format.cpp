#include "engine/render/resources/vertex_format.h"

#include <algorithm>
#include <optional>

namespace orvandel {
namespace {

using platform::VertexInput;

struct InputRange {
    VertexUsage usage;
    VertexInput first;
    int count;
};

constexpr InputRange kInputs[] = {
    {VertexUsage::Position, VertexInput::Position, 1}, {VertexUsage::Normal, VertexInput::Normal, 1},
    {VertexUsage::Tangent, VertexInput::Tangent, 1},   {VertexUsage::Binormal, VertexInput::Binormal, 1},
    {VertexUsage::Color, VertexInput::Color0, 2},      {VertexUsage::TexCoord, VertexInput::TexCoord0, 4},
};

std::optional<size_t> InputOf(const VertexElement& element) {
    for (const InputRange& range : kInputs) {
        if (range.usage == element.usage && element.usageIndex >= 0 && element.usageIndex < range.count) {
            return static_cast<size_t>(range.first) + element.usageIndex;
        }
    }
    return std::nullopt;
}

platform::VertexAttribute AttributeOf(VertexElement element, uint32_t offset) {
    if (element.usage == VertexUsage::Color && element.type == ComponentType::UInt32 && element.count == 1) {
        element = kColorElement;
    }
    return {static_cast<uint16_t>(offset), element.type, static_cast<uint8_t>(element.count)};
}

}  // namespace

int VertexElement::GetComponentSize() const {
    switch (type) {
    case ComponentType::UInt8:
    case ComponentType::Int8: return 1;
    case ComponentType::UInt16:
    case ComponentType::Int16: return 2;
    default: return 4;
    }
}

void VertexFormat::RemoveUsage(VertexUsage usage) {
    std::erase_if(elements, [&](const VertexElement& element) { return element.usage == usage; });
}

int VertexFormat::GetStride() const {
    int stride = 0;
    for (const VertexElement& element : elements) stride += element.GetSize();
    return stride;
}

bool VertexFormat::HasUsage(VertexUsage usage) const {
    return std::any_of(elements.begin(), elements.end(),
                       [&](const VertexElement& element) { return element.usage == usage; });
}

const VertexElement& VertexFormat::FindElement(VertexUsage usage, int usageIndex) const {
    for (const VertexElement& element : elements) {
        if (element.usage == usage && element.usageIndex == usageIndex) return element;
    }
    return elements.front();
}

int VertexFormat::GetElementOffset(VertexUsage usage, int usageIndex) const {
    int offset = 0;
    for (const VertexElement& element : elements) {
        if (element.usage == usage && element.usageIndex == usageIndex) return offset;
        offset += element.GetSize();
    }
    return 0;
}

VertexDeclaration VertexFormat::CreateDeclaration() const {
    VertexDeclaration declaration;
    for (const VertexElement& element : elements) {
        if (const auto input = InputOf(element))
            declaration.attributes[*input] = AttributeOf(element, declaration.stride);
        declaration.stride += element.GetSize();
    }
    return declaration;
}

}  // namespace orvandel
