#include "engine/render/shaders/gpu_shader.h"

#include "engine/render/device/render_device.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/engine_programs.h"
#include "engine/render/shaders/shader_source.h"

namespace orvandel {

GpuShader::GpuShader() {
    CreateFromSource(kStandardVertexProgram, kMissingPixelProgram);
}

bool GpuShader::LoadFromFiles(std::string_view vertexPath, std::string_view pixelPath) {
    const auto vertexText = ReadShaderFile(vertexPath);
    const auto pixelText = ReadShaderFile(pixelPath);
    if (vertexText && pixelText) return CreateFromSource(*vertexText, *pixelText);
    CreateFromSource(kStandardVertexProgram, kMissingPixelProgram);
    return false;
}

bool GpuShader::CreateFromSource(std::string_view vertexText, std::string_view pixelText) {
    const auto vertex = ExpandIncludes(vertexText);
    const auto pixel = ExpandIncludes(pixelText);
    const bool complete = vertex && pixel;
    program = complete ? std::make_unique<platform::GpuProgram>(*vertex, *pixel)
                       : std::make_unique<platform::GpuProgram>(kStandardVertexProgram, kMissingPixelProgram);
    matrices = {FindConstant("matrixWorld"), FindConstant("matrixView"), FindConstant("matrixProjection"),
                FindConstant("matrixWorldView"), FindConstant("matrixWorldViewProjection")};
    return complete;
}

void GpuShader::SetParameters(ShaderMaterial* material) {
    if (!material) return;
    int stage = 0;
    for (const Ref<Texture>* slot : material->GetTextureSlots()) SetTextureStage(stage++, slot->Get());
}

void GpuShader::SetEngineMatrices() {
    const RenderEngine& engine = RenderEngine::Instance();
    matrices.world.SetMatrix(engine.GetWorld());
    matrices.view.SetMatrix(engine.GetView());
    matrices.projection.SetMatrix(engine.GetProjection());
    matrices.worldViewProjection.SetMatrix(engine.GetWorldViewProjection());
    if (matrices.worldView) matrices.worldView.SetMatrix(engine.GetView() * engine.GetWorld());
}

}  // namespace orvandel
