#include "platform/graphics/graphics.h"

#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/graphics/gpu_buffer.h"
#include "platform/graphics/gpu_program.h"
#include "platform/graphics/gpu_texture.h"
#include "platform/window/window.h"
#include "support/graphics_driver.h"

namespace platform {
namespace {

using Rgba = std::array<uint8_t, 4>;

struct Vertex {
    float x, y;
    /// Blue, green, red, alpha.
    uint8_t color[4];
};

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};

// A triangle far larger than the one-pixel picture, so that it covers it whatever the half-pixel shift.
std::array<Vertex, 3> Cover(Rgba rgba) {
    std::array<Vertex, 3> corners{{{-3, -3, {}}, {9, -3, {}}, {-3, 9, {}}}};
    for (Vertex& corner : corners) {
        const uint8_t bgra[] = {rgba[2], rgba[1], rgba[0], rgba[3]};
        std::memcpy(corner.color, bgra, sizeof bgra);
    }
    return corners;
}

template <typename T, size_t N>
std::unique_ptr<GpuBuffer> BufferOf(const std::array<T, N>& items) {
    auto buffer = std::make_unique<GpuBuffer>(sizeof items);
    std::memcpy(buffer->Elements(0, N, sizeof(T)), items.data(), sizeof items);
    return buffer;
}

class GraphicsDrawing : public testing::Test {
protected:
    GraphicsDrawing() {
        ChooseGraphicsDriver();
        std::string error;
        window = Window::Open({.width = 8, .height = 8, .offscreen = true}, error);
        KeepGraphicsDriverLoaded();
        if (!window) return;
        graphics.emplace();
        EXPECT_EQ(graphics->Link(program), "");
        coloured.attributes[0] = {.offset = 0, .type = ComponentType::Float, .count = 2};
        coloured.attributes[static_cast<size_t>(VertexInput::Color0)] = {8, ComponentType::UInt8, 4};
        coloured.stride = sizeof(Vertex);
        plain = coloured;
        plain.attributes[static_cast<size_t>(VertexInput::Color0)] = {};
    }

    Rgba Draw(GpuBuffer& vertices, const VertexLayout& layout, GpuBuffer* indices = nullptr) {
        graphics->Draw({
            .target = &picture,
            .viewport = {0, 0, 1, 1},
            .state = {.cull = Cull::None, .depthTest = false},
            .program = &program,
            .geometry = {.layout = &layout, .vertexBuffer = &vertices, .indexBuffer = indices, .primitiveCount = 1},
        });
        Rgba pixel{};
        graphics->ReadPixels(picture, pixel);
        return pixel;
    }

    std::unique_ptr<Window> window;
    std::optional<Graphics> graphics;
    GpuProgram program{"out vec4 color;\nvec4 Vertex() { color = inColor; return vec4(inPosition.xy, 0.0, 1.0); }\n",
                       "in vec4 color;\nvec4 Pixel() { return color; }\n"};
    GpuTexture picture{1, 1, {}};
    VertexLayout coloured, plain;
};

TEST_F(GraphicsDrawing, EachDrawReadsItsOwnBuffersAndLayoutEvenWhereNamesAreReused) {
    ASSERT_TRUE(window);
    auto first = BufferOf(Cover(kRed));
    EXPECT_EQ(Draw(*first, coloured), kRed);
    // The colour that a vertex without one reads must survive the draws that fed it from memory.
    EXPECT_EQ(Draw(*first, plain), kWhite);
    EXPECT_EQ(Draw(*first, coloured), kRed);
    EXPECT_EQ(Draw(*first, plain), kWhite);

    // The driver is free to give a new buffer the name of one just deleted, and what still reads the old one keeps
    // it alive.
    EXPECT_EQ(graphics->VertexArrayCount(), 2u);
    first.reset();
    graphics->CollectGarbage();
    EXPECT_EQ(graphics->VertexArrayCount(), 0u);
    auto second = BufferOf(Cover(kGreen));
    EXPECT_EQ(Draw(*second, coloured), kGreen);

    std::array<Vertex, 6> both{};
    const auto red = Cover(kRed), green = Cover(kGreen);
    std::copy(red.begin(), red.end(), both.begin());
    std::copy(green.begin(), green.end(), both.begin() + 3);
    const auto vertices = BufferOf(both);
    auto indices = BufferOf(std::array<uint16_t, 3>{0, 1, 2});
    EXPECT_EQ(Draw(*vertices, coloured, indices.get()), kRed);
    EXPECT_EQ(Draw(*second, coloured), kGreen);
    indices.reset();
    graphics->CollectGarbage();
    const auto others = BufferOf(std::array<uint16_t, 3>{3, 4, 5});
    EXPECT_EQ(Draw(*vertices, coloured, others.get()), kGreen);
}

}  // namespace
}  // namespace platform
