#include <thread>

#include <gmock/gmock.h>

#include "engine/render/device/render_device.h"
#include "engine/render/immediate_batch.h"
#include "engine/render/shaders/material_shader_assembly.h"
#include "engine/render/shaders/shader_manager.h"
#include "support/engine_test.h"

namespace orvandel {
namespace {

using testing::HasSubstr;

constexpr Color32 kMagenta(255, 0, 255);

struct TintMaterial : TexturedMaterial {
    TintMaterial() : TexturedMaterial("TintMaterial") {
        DeclareTexture("Mask", mask);
        DeclareFloat("Green");
    }
    Ref<Texture> mask;
    float green = 0;
};

struct TintShader : MaterialShader<TintMaterial> {
    using MaterialShader::MaterialShader;

    void Apply(const TintMaterial& material) override {
        if (material.green > 0) FindConstant("tint").SetVector3({0, material.green, 0});
        FindConstant("enabled").SetBool(true);
        FindConstant("undeclared").SetFloat(1);
    }
};

class Shaders : public EngineTest {
protected:
    Shaders() { StartEngine({.width = 4, .height = 4}); }

    void WriteShader(const char* name, const char* text) {
        WriteText(std::string(BareApplication::kShaderPath) + name, text);
    }

    Color32 ColorDrawnBy(const Ref<GpuShader>& shader, ShaderMaterial* material = nullptr) {
        const std::array<ImmediateVertex, 3> triangle{{{{-1, -1, 0}}, {{9, -1, 0}}, {{-1, 9, 0}}}};
        const Image image = Draw([&] {
            ImmediateBatch::Draw(*shader, material, ImmediateVertex::Declaration(), PrimitiveType::TriangleList,
                                 triangle);
        });
        return image.GetPixel(1, 1);
    }

    ShaderManager& Manager() { return ShaderManager::Instance(); }
};

TEST_F(Shaders, FilesIncludesSamplersAndConstantsReachTheGpu) {
    WriteShader("common.glsl",
                "#include \"common.glsl\"\nuniform mat4 matrixWorldViewProjection;\nuniform bool enabled;");
    WriteShader("tint.vsh", R"(#include "common.glsl"
        vec4 Vertex() { return enabled ? matrixWorldViewProjection * inPosition : vec4(0.0); })");
    WriteShader("tint.psh", R"(#include "Common.glsl"
        // uniform sampler2D Old;
        uniform sampler2D Texture, /* uniform float undeclared; */ Mask;
        uniform vec4 tint;
        vec4 Pixel() { return vec4(texture(Texture, vec2(0)).r, tint.g, texture(Mask, vec2(0)).b, tint.w); })");
    Manager().Register<TintShader>("TintShader", "[SP]/Tint.vsh", "[SP]/Tint.psh");

    const Ref<GpuShader> shader = Manager().GetShader("TintShader");
    EXPECT_EQ(Manager().GetShaderAs<TintShader>("TintShader").Get(), shader.Get());
    EXPECT_FALSE(shader->FindConstant("undeclared"));

    const auto material = MakeRef<TintMaterial>();
    material->texture = MakeRef<Texture>(SolidImage(1, 1, {10, 0, 0}));
    material->mask = MakeRef<Texture>(SolidImage(1, 1, {0, 0, 30}));
    material->green = 0.2f;
    EXPECT_EQ(ColorDrawnBy(shader, material.Get()), Color32(10, 51, 30));

    // The tint is not set again, and an empty slot is white.
    material->green = 0;
    material->mask = nullptr;
    EXPECT_EQ(ColorDrawnBy(shader, material.Get()), Color32(10, 51, 255));
}

TEST_F(Shaders, EveryBuiltInShaderDraws) {
    for (const char* name : {"PositionOnlyShader", "ColorShader", "TextureShader", "TextureColorShader"}) {
        EXPECT_EQ(ColorDrawnBy(Manager().GetShader(name)), Color32::kWhite) << name;
    }
}

TEST_F(Shaders, OneThatNobodyHoldsIsKeptLinked) {
    const GpuShader* first = Manager().GetShader("ColorShader").Get();
    EXPECT_EQ(ColorDrawnBy(Manager().GetShader("ColorShader")), Color32::kWhite);
    const uint64_t links = RenderDevice::Instance().GetCounters().shaderLinks;

    const Ref<GpuShader> again = Manager().GetShader("ColorShader");
    EXPECT_EQ(again.Get(), first);
    EXPECT_EQ(ColorDrawnBy(again), Color32::kWhite);
    EXPECT_EQ(RenderDevice::Instance().GetCounters().shaderLinks, links);
}

TEST_F(Shaders, UnknownNamesAndMissingFilesAreReportedAndDrawMagenta) {
    EXPECT_EQ(ColorDrawnBy(Manager().GetShader("Nobody")), kMagenta);
    EXPECT_THAT(TakeReports(), HasSubstr("Nobody"));

    EXPECT_EQ(ColorDrawnBy(MakeRef<GpuShader>("[SP]/gone.vsh", "[SP]/gone.psh")), kMagenta);
    EXPECT_THAT(TakeReports(), HasSubstr("gone.psh"));

    Manager().RegisterPixelProgram("Including", "#include \"gone.glsl\"");
    EXPECT_EQ(ColorDrawnBy(Manager().GetShader("Including")), kMagenta);
    EXPECT_THAT(TakeReports(), HasSubstr("gone.glsl"));
}

TEST_F(Shaders, CompileErrorIsReportedOnceBeforeTheFirstDraw) {
    Manager().RegisterPixelProgram("Broken", "vec4 Pixel() { return nonsense; }");
    const auto shader = Manager().GetShader("Broken");
    Draw([] {});
    EXPECT_THAT(TakeReports(), testing::AllOf(HasSubstr("<Broken>"), HasSubstr("nonsense")));
    EXPECT_EQ(ColorDrawnBy(shader), Color32::kBlack);
}

TEST_F(Shaders, OneThatOutlivesTheEngineIsReported) {
    const auto leaked = Manager().GetShader("ColorShader");
    StopEngine();
    EXPECT_THAT(TakeReports(), testing::MatchesRegex("Shader <ColorShader> .* was not deleted .reference count=1.!\n"));
}

using Materials = SandboxTest;

TEST_F(Materials, OneNameHasOneDescription) {
    const auto first = MakeRef<TintMaterial>(), second = MakeRef<TintMaterial>();
    EXPECT_EQ(second->GetTextureSlots().size(), 2u);
    EXPECT_EQ(second->GetDescription().Dump(),
              "Material description for material <TintMaterial>:\n#parameters: 3\n"
              "Parameter 0: name <Texture>, type <Texture>\nParameter 1: name <Mask>, type <Texture>\n"
              "Parameter 2: name <Green>, type <float>\n");
}

TEST_F(Materials, LastCallbackIsAskedFirstAndScopedOnesOnlyOnTheirThread) {
    using Assembly = MaterialShaderAssembly;
    const auto answering = [](const char* name) -> Assembly::Callback {
        return [name](const Assembly::Description& mesh, Ref<ShaderMaterial>& material, Ref<Shader>&) {
            material = MakeRef<ShaderMaterial>(name);
            return mesh.meshName != name;
        };
    };
    const auto materialFor = [](const char* mesh) {
        Ref<ShaderMaterial> material;
        Ref<Shader> shader;
        Assembly::Assemble({.meshName = mesh}, material, shader);
        return material->GetName();
    };

    const Assembly::Callback general = answering("general");
    Assembly::PushCallback(general);
    {
        const ScopedMaterialCallback special(answering("special"));
        EXPECT_EQ(materialFor("any"), "special");
        EXPECT_EQ(materialFor("special"), "general");
        std::thread([&] { EXPECT_EQ(materialFor("any"), "general"); }).join();
    }
    Assembly::RemoveCallback(general);
    EXPECT_EQ(materialFor("any"), "MissingShaderMaterial");
}

}  // namespace
}  // namespace orvandel
