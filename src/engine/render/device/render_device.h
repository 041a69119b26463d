#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/matrix.h"
#include "engine/foundation/singleton.h"
#include "engine/render/device/pass_clock.h"
#include "engine/render/device/render_state.h"
#include "engine/render/device/render_target.h"
#include "engine/render/resources/vertex_types.h"
#include "platform/graphics/graphics.h"
#include "platform/window/display.h"

namespace platform {
class Window;
}

namespace orvandel {

class GpuShader;
class Image;
class ShaderMaterial;

using platform::DisplayMode;

enum class ClearFlags { Color = 1, Depth = 2, Stencil = 4, All = 7 };

constexpr ClearFlags operator|(ClearFlags a, ClearFlags b) {
    return static_cast<ClearFlags>(static_cast<int>(a) | static_cast<int>(b));
}

/// Counts since the device was made. Without a window, draws are still counted, but nothing is uploaded or linked.
struct RenderCounters {
    uint64_t drawCalls = 0;
    uint64_t textureUploads = 0;
    uint64_t shaderLinks = 0;
};

/// Where all drawing ends up. It holds the back buffer, the bound target, the render state and the texture stages.
///
/// Any thread may ask for its size and modes; everything else belongs to the main thread, so there is no lock. Until it
/// is opened on a window it is 1024 x 768 and does everything but draw.
class RenderDevice : public Singleton<RenderDevice> {
public:
    RenderDevice();
    ~RenderDevice();

    /// Makes the back buffer. The window must outlive the device, and may be null.
    void Open(int width, int height, platform::Window* window);

    /// The back buffer's size, in pixels.
    int GetWidth() const { return mainWindow->GetWidth(); }
    int GetHeight() const { return mainWindow->GetHeight(); }
    DisplayMode GetDisplayMode() const { return {GetWidth(), GetHeight()}; }
    const std::vector<DisplayMode>& GetDisplayModes() const { return displayModes; }

    RenderWindow& GetMainWindow() { return *mainWindow; }

    /// True while the player cannot see the game: minimised, or full screen without the focus.
    bool IsLost() const;

    /// These bracket a pass. Targets keep their contents across them.
    void BeginScene() { Flush(); }
    void EndScene() { Flush(); }

    /// Marks the end of a pass for the `PassClock`, and does nothing while it is not running.
    void EndPass(std::string_view pass) {
        if (PassClock::IsRunning()) TimePass(pass);
    }

    /// Clears the viewport, whatever the render state. Surfaces that the target lacks are passed over.
    void Clear(ClearFlags flags, Color32 color = Color32::kBlack, float depth = 1, int stencil = 0);

    const IntRect& GetViewport() const { return viewport; }
    void PushViewport(const IntRect& area);
    void PopViewport();

    const Ref<Texture>& GetTarget() const { return target; }
    void SetTarget(Ref<Texture> picture, const IntRect& area);

    PipelineState& GetState() { return state; }

    /// A stage without a texture samples white.
    void SetTextureStage(int stage, Texture* texture);
    Texture* GetTextureStage(int stage) const { return stages[stage].Get(); }

    /// Draws with the current state and the `RenderEngine`'s matrices. The material may be null.
    void Draw(GpuShader& shader, ShaderMaterial* material, const platform::Geometry& geometry);

    /// Draws a list of lines or triangles as "TextureColorShader" would. Consecutive calls that agree in texture, state
    /// and matrices become one draw call.
    void DrawMerged(PrimitiveType listType, std::span<const ImmediateVertex> vertices, Texture* texture,
                    const SamplerState& sampler);

    /// Issues what `DrawMerged` has gathered. Whatever depends on the order of draws does this by itself.
    void Flush();

    void Copy(Texture& source, Texture& destination);

    /// Waits for the GPU. Transparent black without a window.
    Image ReadPixels(Texture& source);

    /// These do now what the first draw would otherwise have to. `Link` reports a shader that does not compile.
    void Upload(Texture& texture);
    void Link(GpuShader& shader);

    /// Shows the back buffer, then deletes what the resources released during the frame have left on the GPU.
    void Present();

    /// Lets go of the textures that the last draws used.
    void ReleaseTextures();

    RenderCounters GetCounters() const;

private:
    void TimePass(std::string_view pass);

    /// What merged draws must agree in. A change of target or viewport flushes instead.
    struct MergeKey {
        PrimitiveType listType = PrimitiveType::TriangleList;
        Ref<Texture> texture;
        SamplerState sampler;
        PipelineState state;
        Matrix4x4 worldViewProjection;
    };

    void Issue(GpuShader& shader, const PipelineState& drawState, std::span<const platform::TextureBinding> textures,
               const platform::Geometry& geometry);

    platform::Window* window = nullptr;
    /// Null without a window. Declared before the resources, which must go first.
    std::unique_ptr<platform::Graphics> graphics;
    std::vector<DisplayMode> displayModes;
    std::unique_ptr<RenderWindow> mainWindow;
    Ref<Texture> white;

    Ref<Texture> target;
    IntRect viewport;
    std::vector<IntRect> savedViewports;
    PipelineState state;
    std::array<Ref<Texture>, platform::kSamplerCount> stages;

    Ref<GpuShader> mergeShader;
    MergeKey mergeKey;
    std::vector<ImmediateVertex> mergedVertices;

    RenderCounters counters;
};

/// Gives a sampler of the next draws a texture, with that texture's addressing and filter.
inline void SetTextureStage(int stage, Texture* texture) {
    RenderDevice::Instance().SetTextureStage(stage, texture);
}

}  // namespace orvandel
