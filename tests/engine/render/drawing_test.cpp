#include <cstring>

#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_device.h"
#include "engine/render/immediate_batch.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/render_engine.h"
#include "engine/render/renderer.h"
#include "engine/render/resources/index_buffer.h"
#include "engine/render/resources/vertex_buffer.h"
#include "engine/render/shaders/shader_manager.h"
#include "support/engine_test.h"

namespace orvandel {
namespace {

constexpr int kWidth = 16, kHeight = 12;

class Drawing : public EngineTest {
protected:
    Drawing() { StartEngine({.width = kWidth, .height = kHeight}); }

    static void Fill(Color32 color, float z = 0) {
        ImmediateDrawColoredQuad(RectToQuadCorners({0, 0, kWidth, kHeight}, z), SameColor(color));
    }
    static void Cover(const Ref<Texture>& texture) {
        DrawTexturedRect(0, 0, kWidth, kHeight, Color32::kWhite, texture.Get());
    }
    static RenderDevice& Device() { return RenderDevice::Instance(); }
    static Ref<GpuShader> ShaderNamed(const char* name) { return ShaderManager::Instance().GetShader(name); }
};

TEST_F(Drawing, PatternStaysExactAndUprightThroughTargetResolveAndReadBack) {
    Image pattern(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) pattern.SetPixel(x, y, {x * 16, y * 20, (x + y) % 2 * 255, 255 - x});
    }
    RenderTarget target(kWidth, kHeight);
    const auto copy = MakeRef<Texture>(kWidth, kHeight);

    const Image result = Screenshot("engine/pattern", [&] {
        RenderWindow& window = Device().GetMainWindow();
        {
            const ScopedRenderTarget scope(target);
            Device().Clear(ClearFlags::All);
            Cover(MakeRef<Texture>(pattern, Texture::Options{.mipmaps = true}));
        }
        Cover(target.GetTexture());
        window.RequestResolve();
        const Ref<Texture> resolved = window.GetResolvedTexture();
        Device().Clear(ClearFlags::All);
        Cover(resolved);
        window.ReadBack(*copy);
    });
    EXPECT_TRUE(result == pattern);
    EXPECT_TRUE(Device().ReadPixels(*copy) == pattern);
}

TEST_F(Drawing, RectanglesCoverExactlyTheirPixelsFromTheTopLeft) {
    const Image image = Draw([] {
        DrawFilledRect(2, 1, 3, 2, Color32::FromRgba(0x10203040));
        const RenderState::ScissorRect scissor({8, 2, 2, 3});
        Fill(Color32::kRed);
    });
    EXPECT_EQ(image.GetPixel(2, 1), Color32(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(image.GetPixel(4, 2), Color32(0x10, 0x20, 0x30, 0x40));
    EXPECT_EQ(image.GetPixel(8, 2), Color32::kRed);
    EXPECT_EQ(CountPixels(image, Color32::kBlack), kWidth * kHeight - 12);
}

TEST_F(Drawing, OutlineIsAClosedFrame) {
    const Image image = Draw([] { DrawRectOutline(3, 2, 8, 6, Color32::kRed); });
    EXPECT_NEAR(CountPixels(image, Color32::kRed), 2 * (8 + 6), 4);
    EXPECT_EQ(image.GetPixel(6, 5), Color32::kBlack);
}

TEST_F(Drawing, ClockwiseTrianglesAreFrontFaces) {
    const std::array<ImmediateVertex, 3> clockwise{{{{0, 0, 0}}, {{12, 0, 0}}, {{0, 12, 0}}}};
    for (const auto& [cull, shows] :
         {std::pair{Cull::CounterClockwise, true}, {Cull::Clockwise, false}, {Cull::None, true}}) {
        const Image image = Draw([&, cull = cull] {
            const RenderState::CullMode mode(cull);
            ImmediateDrawTriangles(clockwise, nullptr);
        });
        EXPECT_EQ(image.GetPixel(2, 2) == Color32::kWhite, shows) << static_cast<int>(cull);
    }
}

TEST_F(Drawing, DepthSurvivesAColourClearAndIsClearedDespiteTheWriteMask) {
    const Image image = Draw([] {
        Fill(Color32::kRed, 0.25f);
        Device().GetMainWindow().Bind();
        Device().Clear(ClearFlags::Color, Color32::kBlue);
        const RenderState::ZWriteEnable noWrites(false);
        Fill(Color32::kRed, 0.5f);

        Device().PushViewport({0, 0, 4, 2});
        Device().Clear(ClearFlags::Depth);
        Device().PopViewport();
        Fill(Color32::kGreen, 0.5f);
    });
    EXPECT_EQ(image.GetPixel(0, 0), Color32::kGreen);
    EXPECT_EQ(CountPixels(image, Color32::kBlue), kWidth * kHeight - 8);
}

TEST_F(Drawing, AlphaTestIsExactAtTheReference) {
    for (const auto& [compare, passing] :
         {std::pair{Compare::GreaterEqual, 2}, {Compare::Greater, 1}, {Compare::Less, 1}}) {
        const Image image = Draw([compare = compare] {
            const RenderState::AlphaTest test(compare, 128);
            for (int i = 0; i < 3; ++i) DrawFilledRect(i, 0, 1, 1, Color32::kRed.WithAlpha(127 + i));
        });
        EXPECT_EQ(CountPixels(image, Color32::kRed), passing);
        EXPECT_EQ(image.GetPixel(0, 0).R() != 0, compare == Compare::Less);
    }
}

// A program is linked once with the alpha test and once without. Each must get what was set while the other drew:
// here the last square is drawn with the matrix of the one before, which only the other variant has drawn with.
TEST_F(Drawing, ProgramsGetTheirUniformsWhetherOrNotTheAlphaIsTested) {
    const Image image = Draw([] {
        for (const auto& [x, tested] : {std::pair{0.0f, true}, {4.0f, false}, {4.0f, true}}) {
            const ScopedWorld moved(Matrix4x4(Matrix3x3(), {x, 0, 0}));
            const RenderState::AlphaTest test(tested ? Compare::Greater : Compare::Always, 0);
            DrawFilledRect(0, 0, 1, 1, Color32::kRed);
            Device().Flush();
        }
    });
    EXPECT_EQ(image.GetPixel(0, 0), Color32::kRed);
    EXPECT_EQ(image.GetPixel(4, 0), Color32::kRed);
    EXPECT_EQ(CountPixels(image, Color32::kRed), 2);
}

TEST_F(Drawing, BlendFactorsWeighTheSource) {
    const std::pair<Blend, int> kRedFor[] = {
        {Blend::Zero, 0},       {Blend::One, 255},          {Blend::SrcColor, 255}, {Blend::InvSrcColor, 0},
        {Blend::SrcAlpha, 40},  {Blend::InvSrcAlpha, 215},  {Blend::DestAlpha, 70}, {Blend::InvDestAlpha, 185},
        {Blend::DestColor, 90}, {Blend::InvDestColor, 165},
    };
    for (const auto& [factor, red] : kRedFor) {
        const Image image = Draw([factor = factor] {
            Device().Clear(ClearFlags::Color, {90, 0, 0, 70});
            const RenderState::Blending blending(factor, Blend::Zero);
            Fill({255, 0, 0, 40});
        });
        EXPECT_NEAR(image.GetPixel(1, 1).R(), red, 1) << static_cast<int>(factor);
    }
}

TEST_F(Drawing, StretchedPicturesDoNotBleedButTiledOnesFollowTheirAddressing) {
    Image stripes = SolidImage(2, 1, Color32::kRed);
    stripes.SetPixel(1, 0, Color32::kBlue);
    const auto texture = MakeRef<Texture>(stripes);
    const auto tile = [&] {
        DrawTexturedRect(0, 0, 4, 1, Color32::kWhite, texture.Get(), {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}});
    };

    EXPECT_EQ(Draw([&] { Cover(texture); }).GetPixel(0, 0), Color32::kRed);
    EXPECT_EQ(Draw(tile).GetPixel(2, 0), Color32::kRed);
    texture->SetAddressing(AddressMode::Clamp);
    EXPECT_EQ(Draw(tile).GetPixel(2, 0), Color32::kBlue);
}

TEST_F(Drawing, QuadsOfOneStateMergeAndKeepTheirOrderWithOtherDraws) {
    const auto shader = ShaderNamed("ColorShader");
    const uint64_t before = Device().GetCounters().drawCalls;
    const Image image = Draw([&] {
        for (int x = 0; x < kWidth; ++x) {
            const RenderState::Blending blending;
            DrawFilledRect(x, 0, 1, kHeight, Color32::kRed);
        }
        const auto vertices =
            ImmediateBatch::Begin(*shader, nullptr, ImmediateVertex::Declaration(), PrimitiveType::TriangleFan, 4, 2);
        for (int i = 0; i < 4; ++i) vertices[i] = {RectToQuadCorners({0, 0, 4, 4})[i], Color32::kGreen};
        ImmediateBatch::End();
        DrawFilledRect(0, 0, 1, 1, Color32::kBlue);
    });
    EXPECT_EQ(Device().GetCounters().drawCalls - before, 3u);
    EXPECT_EQ(CountPixels(image, Color32::kGreen), 15);
    EXPECT_EQ(CountPixels(image, Color32::kRed), kWidth * kHeight - 16);
}

TEST_F(Drawing, MeshWithoutColoursIsWhiteAndFollowsItsCurrentBuffer) {
    const auto vertices = MakeRef<VertexBuffer>(VertexFormat{kPositionElement}, 4, true);
    const auto indices = MakeRef<IndexBuffer>(IndexFormat::UInt16, 6);
    const uint16_t kIndices[] = {0, 0, 0, 0, 1, 2};
    std::memcpy(indices->Lock(), kIndices, sizeof kIndices);
    indices->Unlock();

    PerspectiveCamera camera;
    camera.transform.SetTranslation({0, 0, -2});
    const auto shader = ShaderNamed("TextureColorShader");
    const auto material = MakeRef<TextureColorShaderMaterial>(MakeRef<Texture>(SolidImage(1, 1, Color32::kGreen)));

    // A triangle that fills the quarter above and to one side of the view's centre.
    for (const float side : {1.0f, -1.0f, 1.0f}) {
        const Vector3 kCorners[] = {{0, 0, 0}, {0, 9, 0}, {9 * side, 0, 0}};
        vertices->SwapBuffers();
        std::memcpy(vertices->Lock(1, 3), kCorners, sizeof kCorners);
        vertices->Unlock();

        const Image image = Draw([&] {
            Fill(Color32::kRed, 1);
            const ScopedCamera scope(camera);
            const RenderState::CullMode bothSides(Cull::None);
            GetDefaultRenderer().DrawIndexed(*shader, material.Get(),
                                             {vertices.Get(), indices.Get(), PrimitiveType::TriangleList, 1, 3, 3, 1});
        });
        EXPECT_EQ(image.GetPixel(side > 0 ? 13 : 2, 2), Color32::kGreen);
        EXPECT_EQ(image.GetPixel(side > 0 ? 2 : 13, 2), Color32::kRed);
        EXPECT_EQ(image.GetPixel(13, 9), Color32::kRed);
    }
}

TEST_F(Drawing, TargetOnTheScreensDepthIsHiddenByItWritesItAndLeavesTheScreensPicture) {
    const std::unique_ptr<RenderTarget> target = RenderTarget::RenderTargetWithWindow(Device().GetMainWindow());
    RenderTarget& aside = *target;
    const auto half = [](int column, float z) {
        ImmediateDrawColoredQuad(RectToQuadCorners({column * kWidth / 2.0f, 0, kWidth / 2, kHeight}, z),
                                 SameColor(Color32::kRed));
    };
    const Image image = Draw([&] {
        Fill(Color32::kBlue, 0.5f);
        {
            const ScopedRenderTarget scope(aside);
            Device().Clear(ClearFlags::Color, Color32::kBlack.WithAlpha(0));
            half(0, 0.75f);
            half(1, 0.25f);
        }
        Fill(Color32::kGreen, 0.375f);
    });
    EXPECT_EQ(image.GetPixel(0, 0), Color32::kGreen);
    EXPECT_EQ(image.GetPixel(kWidth - 1, kHeight - 1), Color32::kBlue);
    EXPECT_EQ(CountPixels(image, Color32::kGreen), kWidth * kHeight / 2);

    const Image picture = Device().ReadPixels(*aside.GetTexture());
    EXPECT_EQ(picture.GetPixel(kWidth - 1, 0), Color32::kRed);
    EXPECT_EQ(CountPixels(picture, Color32::kRed), kWidth * kHeight / 2);
}

TEST_F(Drawing, StateGroupUndoesRepeatedPushesAndNothingElse) {
    RenderStateGroup group;
    group.PushZEnable(false);
    group.PushZEnable(false);
    group.PushSrcBlend(Blend::One);
    const RenderState::CullMode bothSides(Cull::None);
    group.Restore();
    EXPECT_TRUE(CurrentRenderState() == PipelineState{.cull = Cull::None});
}

/// Pictures that are clear round their middle are only drawn where they can show; that must never show.
class ClearMargins : public EngineTest {
protected:
    static constexpr int kSide = 96;

    ClearMargins() { StartEngine({.width = kSide, .height = kSide}); }

    /// A clear picture with colour in its clear texels, and a patch of partly opaque ones off its middle.
    static Image Patched(int width, int height, bool withPatch = true) {
        Image image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inPatch = withPatch && x >= 17 && x < 25 && y >= 9 && y < 14;
                image.SetPixel(x, y, {x * 6, 255 - y * 7, 90, inPatch ? 60 + 20 * (x - 17) : 0});
            }
        }
        return image;
    }

    /// Over a pattern, with blending; with depth written too, the picture is drawn whole.
    Image Show(const Ref<Texture>& texture, const FloatRect& rect, bool writesDepth) {
        return Draw([&] {
            for (int x = 0; x < kSide; x += 4) DrawFilledRect(x, 0, 2, kSide, {40, 200, 120});
            const RenderState::Blending blending;
            const RenderState::ZEnable test(writesDepth);
            const RenderState::ZWriteEnable write(writesDepth);
            DrawTexturedRect(rect.x, rect.y, rect.width, rect.height, {255, 230, 200, 220}, texture.Get());
        });
    }
};

TEST_F(ClearMargins, PictureLooksAsDrawnWholeAtAnySizeAndPlace) {
    const FloatRect kPlaces[] = {{0, 0, 40, 30}, {3.25f, 7.5f, 84, 63}, {10, 2, 27, 20.5f}, {1, 1, 12, 9}};
    for (const bool mipmaps : {false, true}) {
        for (const bool withPatch : {true, false}) {
            const auto texture = MakeRef<Texture>(Patched(40, 30, withPatch), Texture::Options{.mipmaps = mipmaps});
            for (const FloatRect& place : kPlaces) {
                EXPECT_TRUE(Show(texture, place, false) == Show(texture, place, true))
                    << mipmaps << withPatch << " " << place.width;
            }
        }
    }
}

TEST_F(ClearMargins, PictureShowsWhatIsDrawnIntoIt) {
    const auto texture = MakeRef<Texture>(Patched(40, 30, false));
    EXPECT_EQ(texture->GetVisibleTexels(), IntRect());
    const Image image = Draw([&] {
        // The camera is the screen's, so this covers the whole picture.
        RenderDevice::Instance().SetTarget(texture, {0, 0, 40, 30});
        DrawFilledRect(0, 0, kSide, kSide, Color32::kRed);
        RenderDevice::Instance().GetMainWindow().Bind();
        const RenderState::Blending blending;
        DrawTexturedRect(0, 0, 40, 30, Color32::kWhite, texture.Get());
    });
    EXPECT_EQ(CountPixels(image, Color32::kRed), 40 * 30);
}

TEST(VisibleTexels, AreTheBoundsOfWhatIsNotClear) {
    Image dot(5, 4);
    dot.SetPixel(3, 1, {0, 0, 0, 1});
    Image two = dot;
    two.SetPixel(0, 3, {0, 0, 0, 255});
    const std::pair<Image, IntRect> kCases[] = {
        {SolidImage(5, 4, Color32::kRed), {0, 0, 5, 4}}, {dot, {3, 1, 1, 1}}, {two, {0, 1, 4, 3}}, {Image(5, 4), {}}};
    for (const auto& [image, visible] : kCases) EXPECT_EQ(Texture(image).GetVisibleTexels(), visible);
    EXPECT_EQ(Texture(6, 2).GetVisibleTexels(), IntRect(0, 0, 6, 2));
}

}  // namespace
}  // namespace orvandel
