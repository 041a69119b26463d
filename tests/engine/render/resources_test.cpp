#include <gmock/gmock.h>

#include "engine/data/files/file_system.h"
#include "engine/foundation/worker_thread.h"
#include "engine/render/device/render_device.h"
#include "engine/render/immediate_draw.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/resources/vertex_buffer.h"
#include "engine/render/shaders/shader_manager.h"
#include "support/engine_test.h"

namespace orvandel {
namespace {

using testing::HasSubstr;

class Textures : public EngineTest {
protected:
    Textures() {
        StartEngine({.width = 8, .height = 8});
        WriteImage("DvdPc/common/red.tga", SolidImage(4, 2, Color32::kRed));
    }

    Color32 ColorOf(const Ref<Texture>& texture) {
        return Draw([&] { DrawTexturedRect(0, 0, 8, 8, Color32::kWhite, texture.Get()); }).GetPixel(3, 3);
    }

    static TextureManager& Manager() { return TextureManager::Instance(); }
};

TEST_F(Textures, AnySpellingSharesOneTextureUntilItsLastReferenceGoes) {
    Ref<Texture> texture = Manager().LoadTexture("[CP]/red.tga");
    ASSERT_TRUE(texture);
    EXPECT_EQ(Manager().LoadTexture("[PP]\\Common\\\\RED.tga"), texture);
    EXPECT_EQ(texture->GetSize(), Vector2(4, 2));
    EXPECT_EQ(ColorOf(texture), Color32::kRed);
    texture.Reset();
    EXPECT_EQ(Manager().GetTextureCount(), 0u);
}

TEST_F(Textures, MissingFileIsSilentUnlessAStandInIsAskedFor) {
    EXPECT_FALSE(Manager().LoadTexture("[CP]/gone.tga"));
    EXPECT_FALSE(Manager().CreateTextureStub("[CP]/gone.tga"));
    EXPECT_EQ(TakeReports(), "");
    EXPECT_EQ(ColorOf(Manager().LoadTextureOrMissing("[CP]/gone.tga")), Color32(0, 255, 255));
    EXPECT_THAT(TakeReports(), HasSubstr("gone.tga"));

    WriteText("DvdPc/common/damaged.tga", "not a picture");
    EXPECT_FALSE(Manager().LoadTexture("[CP]/damaged.tga"));
    EXPECT_THAT(TakeReports(), HasSubstr("damaged.tga"));
}

TEST_F(Textures, StubReadsTheFileItWasMadeForAndIsUploadedBeforeItIsDrawn) {
    FileSystem::Instance().AddShortcut("[TP]", "[CP]");
    const Ref<Texture> stub = Manager().CreateTextureStub("[TP]/red.tga");
    FileSystem::Instance().AddShortcut("[TP]", "elsewhere");
    EXPECT_EQ(stub->GetWidth(), 0);
    EXPECT_TRUE(Manager().LoadTextureStub(*stub));

    Draw([] {});
    const uint64_t uploads = RenderDevice::Instance().GetCounters().textureUploads;
    EXPECT_EQ(ColorOf(stub), Color32::kRed);
    EXPECT_EQ(RenderDevice::Instance().GetCounters().textureUploads, uploads);
}

TEST_F(Textures, MappedFileIsPreferredWhereItExists) {
    Manager().SetPathMapper([](const String& path) { return ReplaceExtension(path, "a2"); });
    EXPECT_EQ(ColorOf(Manager().LoadTexture("[CP]/red.tga")), Color32::kRed);
    WriteImage("DvdPc/common/red.a2", SolidImage(1, 1, Color32::kBlue));
    EXPECT_EQ(ColorOf(Manager().LoadTexture("[CP]/red.tga")), Color32::kBlue);
}

TEST_F(Textures, FineDetailAveragesOutInTheDistance) {
    Image lines = SolidImage(64, 64, Color32::kBlack);
    for (int i = 0; i < 64 * 64; i += 8) lines.SetPixel(i % 64, i / 64, Color32::kWhite);
    WriteImage("lines.tga", lines);
    EXPECT_NEAR(ColorOf(Manager().LoadTexture("lines.tga", TextureLoad::Mipmapped)).R(), 255 / 8, 2);
    EXPECT_EQ(ColorOf(Manager().LoadTexture("lines.tga", TextureLoad::Plain)).R(), 0);
}

TEST_F(Textures, WorkerThreadMakesAndReleasesResourcesWhileTheMainThreadDraws) {
    std::atomic<bool> stop = false;
    WorkerThread worker(0, "Loader");
    worker.StartJob([&] {
        while (!stop) {
            const Ref<Texture> texture = Manager().LoadTexture("[CP]/red.tga");
            texture->SetAddressing(AddressMode::Clamp);
            const auto material = MakeRef<TextureColorShaderMaterial>(texture);
            const auto shader = ShaderManager::Instance().GetShader("TextureShader");
            const auto vertices = MakeRef<VertexBuffer>(VertexFormat{kPositionElement}, 3);
            const RenderTarget target(4, 4, RenderTarget::Depth::With);
        }
    });
    for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(ColorOf(Manager().LoadTexture("[CP]/red.tga")), Color32::kRed);
    stop = true;
}

TEST(VertexFormats, OffsetsFollowTheElementsAndTheirRemoval) {
    VertexFormat format{kPositionElement, {VertexUsage::BoneIndices, ComponentType::UInt8, 4}, kTexCoord0Element};
    format.AddElement({VertexUsage::TexCoord, ComponentType::Int16, 2, 1});
    EXPECT_EQ(format.GetStride(), 28);

    format.RemoveUsage(VertexUsage::BoneIndices);
    EXPECT_EQ(format.GetStride(), 24);
    EXPECT_EQ(format.GetElementOffset(VertexUsage::TexCoord, 1), 20);
    EXPECT_EQ(format.GetElementOffset(VertexUsage::Normal), 0);
    EXPECT_EQ(format.FindElement(VertexUsage::Normal), kPositionElement);
}

TEST(VertexBuffers, LockIsAlignedAndRefusesRangesOutside) {
    const auto buffer = MakeRef<VertexBuffer>(VertexFormat{kPositionElement}, 3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer->Lock()) % 16, 0u);
    EXPECT_EQ(buffer->Lock(2, 1) - buffer->Lock(), 24);
    EXPECT_EQ(buffer->Lock(2, 2), nullptr);
    EXPECT_EQ(buffer->Lock(-1, 1), nullptr);
}

}  // namespace
}  // namespace orvandel
