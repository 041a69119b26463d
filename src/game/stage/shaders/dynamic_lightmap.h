#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/cameras/camera.h"
#include "engine/render/device/render_target.h"
#include "engine/render/resources/vertex_format.h"
#include "engine/render/shaders/gpu_shader.h"
#include "game/services/engine_names.h"

namespace tavrolo {

struct DynamicLightmapDebugShaderMaterial;
struct DynamicLightmapShaderMaterial;

struct DynamicLightmapLight {
    /// Its alpha is the strength of the highlight.
    ColorF color{74, 74, 74, 74};
    /// The way that the light travels, in the world.
    Vector3 direction{0, 0, 1};
    /// Colour by how directly a surface faces the light, from left to right; alpha by how nearly it mirrors the light
    /// to the viewer, from top to bottom. Without one, the light keeps the ramp of the one before.
    Ref<Texture> texture;
    bool enabled = false;
};

/// Sums directional lights into a small picture of a lit ball as the camera sees it. Shaders look their light up in it
/// by the view-space normal, so any number of lights costs them one sample: the colour is diffuse, the alpha highlight.
/// Any thread may set one up; the main thread renders it.
class DynamicLightmap : NonCopyable {
public:
    static constexpr int kSize = 32;
    static constexpr int kLightCount = 16;

    DynamicLightmap();
    ~DynamicLightmap();

    /// Everything but the public fields exists only between these two.
    void Init();
    void Release();

    void SetRampTexture(int slot, std::string_view path);

    void UpdateCamera(float dt) { camera.Update(dt); }
    /// With the scene's camera pushed.
    void Render();
    /// With a camera in pixels.
    void DrawDebug(const Vector2& position);

    Ref<Texture> GetTexture() const { return target ? target->GetTexture() : nullptr; }

    std::array<DynamicLightmapLight, kLightCount> lights;
    /// Scales every light.
    ColorF materialColor = ColorF::kWhite;
    /// Whether the lights add to `clearColor`, the ambient light, rather than to nothing.
    bool clear = false;
    ColorF clearColor;

private:
    OrthogonalCamera camera{kSize, kSize};
    std::unique_ptr<RenderTarget> target;
    Ref<DynamicLightmapShaderMaterial> material;
    Ref<Shader> shader;
    Ref<DynamicLightmapDebugShaderMaterial> debugMaterial;
    Ref<Shader> debugShader;
    /// Of the lights' quad: position, normal and texture coordinate.
    std::optional<VertexDeclaration> quadDeclaration;
};

}  // namespace tavrolo
