#include "engine/render/device/render_device.h"

#include <algorithm>

#include "engine/data/image/image.h"
#include "engine/foundation/log.h"
#include "engine/render/render_engine.h"
#include "engine/render/shaders/engine_programs.h"
#include "engine/render/shaders/gpu_shader.h"
#include "platform/window/window.h"

namespace orvandel {
namespace {

constexpr DisplayMode kModeBeforeOpening{1024, 768};

platform::PixelRect ToPixelRect(const IntRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

bool Has(ClearFlags flags, ClearFlags flag) {
    return (flags | flag) == flags;
}

Ref<Texture> MakeWhiteTexture() {
    Image image(1, 1);
    image.SetPixel(0, 0, Color32::kWhite);
    return MakeRef<Texture>(image);
}

}  // namespace

PipelineState& CurrentRenderState() {
    return RenderDevice::Instance().GetState();
}

RenderDevice::RenderDevice() : white(MakeWhiteTexture()), mergeShader(MakeRef<GpuShader>()) {
    mergeShader->CreateFromSource(kStandardVertexProgram, kTextureColorPixelProgram);
    Open(kModeBeforeOpening.width, kModeBeforeOpening.height, nullptr);
}

RenderDevice::~RenderDevice() = default;

void RenderDevice::Open(int width, int height, platform::Window* newWindow) {
    window = newWindow;
    graphics = window ? std::make_unique<platform::Graphics>() : nullptr;
    displayModes = platform::ListDisplayModes({width, height});
    mainWindow = std::make_unique<RenderWindow>(width, height);
    SetTarget(mainWindow->GetTexture(), {0, 0, width, height});
    Link(*mergeShader);
}

bool RenderDevice::IsLost() const {
    return window && window->IsOutOfSight();
}

void RenderDevice::TimePass(std::string_view pass) {
    Flush();
    if (graphics) graphics->Finish();
    PassClock::Lap(pass);
}

void RenderDevice::Clear(ClearFlags flags, Color32 color, float depth, int stencil) {
    Flush();
    if (!graphics) return;

    const ColorF c(color);
    platform::ClearValues values;
    if (Has(flags, ClearFlags::Color)) values.color = {c.r, c.g, c.b, c.a};
    if (Has(flags, ClearFlags::Depth)) values.depth = depth;
    if (Has(flags, ClearFlags::Stencil)) values.stencil = stencil;
    graphics->Clear(target->Gpu(), ToPixelRect(viewport), values);
}

void RenderDevice::PushViewport(const IntRect& area) {
    savedViewports.push_back(viewport);
    SetTarget(target, area);
}

void RenderDevice::PopViewport() {
    if (savedViewports.empty()) return;
    SetTarget(target, savedViewports.back());
    savedViewports.pop_back();
}

void RenderDevice::SetTarget(Ref<Texture> picture, const IntRect& area) {
    Flush();
    if (picture) picture->ForgetVisibleTexels();
    target = std::move(picture);
    viewport = area;
}

void RenderDevice::SetTextureStage(int stage, Texture* texture) {
    if (stages[stage] != texture) stages[stage] = texture;
}

void RenderDevice::Draw(GpuShader& shader, ShaderMaterial* material, const platform::Geometry& geometry) {
    Flush();
    shader.SetEngineMatrices();
    shader.Begin();
    shader.SetParameters(material);

    std::array<platform::TextureBinding, platform::kSamplerCount> bindings;
    const size_t count = std::min(shader.Gpu().SamplerCount(), bindings.size());
    for (size_t i = 0; i < count; ++i) {
        Texture& texture = stages[i] ? *stages[i] : *white;
        bindings[i] = {&texture.Gpu(), texture.GetSamplerState()};
    }
    Issue(shader, state, std::span(bindings).first(count), geometry);

    shader.FinishParameters(material);
    shader.End();
}

void RenderDevice::DrawMerged(PrimitiveType listType, std::span<const ImmediateVertex> vertices, Texture* texture,
                              const SamplerState& sampler) {
    if (!texture) texture = white.Get();
    const Matrix4x4& matrix = RenderEngine::Instance().GetWorldViewProjection();
    const bool agrees = mergeKey.texture == texture && mergeKey.listType == listType && mergeKey.sampler == sampler &&
                        mergeKey.state == state && mergeKey.worldViewProjection == matrix;
    if (!agrees) {
        Flush();
        mergeKey = {listType, texture, sampler, state, matrix};
    }
    mergedVertices.insert(mergedVertices.end(), vertices.begin(), vertices.end());
}

void RenderDevice::Flush() {
    if (mergedVertices.empty()) return;

    const platform::TextureBinding binding{&mergeKey.texture->Gpu(), mergeKey.sampler};
    const auto vertexCount = static_cast<uint32_t>(mergedVertices.size());
    mergeShader->FindConstant("matrixWorldViewProjection").SetMatrix(mergeKey.worldViewProjection);
    Issue(*mergeShader, mergeKey.state, {&binding, 1},
          {.layout = &ImmediateVertex::Declaration(),
           .vertices = std::as_bytes(std::span(mergedVertices)),
           .primitiveType = mergeKey.listType,
           .primitiveCount = vertexCount / platform::CountVertices(mergeKey.listType, 1)});
    mergedVertices.clear();
    mergeKey.texture.Reset();
}

void RenderDevice::Issue(GpuShader& shader, const PipelineState& drawState,
                         std::span<const platform::TextureBinding> textures, const platform::Geometry& geometry) {
    if (geometry.primitiveCount == 0) return;
    ++counters.drawCalls;
    if (!graphics) return;
    Link(shader);
    graphics->Draw({&target->Gpu(), ToPixelRect(viewport), drawState, &shader.Gpu(), textures, geometry});
}

void RenderDevice::Copy(Texture& source, Texture& destination) {
    Flush();
    destination.ForgetVisibleTexels();
    if (graphics) graphics->Copy(source.Gpu(), destination.Gpu());
}

Image RenderDevice::ReadPixels(Texture& source) {
    Flush();
    Image image(source.GetWidth(), source.GetHeight());
    if (graphics) graphics->ReadPixels(source.Gpu(), image.GetBytes());
    return image;
}

void RenderDevice::Upload(Texture& texture) {
    if (graphics) graphics->Upload(texture.Gpu());
}

void RenderDevice::Link(GpuShader& shader) {
    if (!graphics || !shader.Gpu().NeedsLink()) return;
    ++counters.shaderLinks;
    const std::string complaint = graphics->Link(shader.Gpu());
    if (!complaint.empty()) DebugPrint("Couldn't compile shader <%s>: %s", shader.GetName().CStr(), complaint.c_str());
}

void RenderDevice::Present() {
    ReleaseTextures();
    if (!graphics) return;
    graphics->Present(mainWindow->GetTexture()->Gpu(), window->PictureArea(), window->DrawableHeight());
    window->Swap();
    graphics->CollectGarbage();
}

void RenderDevice::ReleaseTextures() {
    Flush();
    mergeKey.texture.Reset();
    stages.fill(nullptr);
}

RenderCounters RenderDevice::GetCounters() const {
    RenderCounters result = counters;
    if (graphics) result.textureUploads = graphics->UploadCount();
    return result;
}

}  // namespace orvandel
