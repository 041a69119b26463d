#pragma once

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/vector.h"
#include "engine/render/shaders/shader_material.h"
#include "game/services/engine_names.h"

/// The materials of the game's shaders. A texture that a shader needs and does not get shows as "missing_texture".
namespace tavrolo {

/// For "TextureShader".
struct TextureShaderMaterial : TexturedMaterial {
    explicit TextureShaderMaterial(Ref<Texture> picture = nullptr)
        : TexturedMaterial("TextureShaderMaterial", std::move(picture)) {}
};

/// For "TextureLightmapShader".
struct TextureLightmapShaderMaterial : TexturedMaterial {
    explicit TextureLightmapShaderMaterial(Ref<Texture> picture = nullptr, Ref<Texture> light = nullptr)
        : TexturedMaterial("TextureLightmapShaderMaterial", std::move(picture)), lightmap(std::move(light)) {
        DeclareTexture("Lightmap", lightmap);
    }

    Ref<Texture> lightmap;
};

/// For "TLMD_Shader" and "TLMDS_Shader", and for "CTD_Shader" and "CTDS_Shader", which need no `lightmap`.
struct LevelShaderMaterial : TexturedMaterial {
    explicit LevelShaderMaterial(Ref<Texture> picture = nullptr, Ref<Texture> light = nullptr)
        : TexturedMaterial("LevelShaderMaterial", std::move(picture)), lightmap(std::move(light)) {
        DeclareTexture("Lightmap", lightmap);
        DeclareTexture("DynamicLightmap", dynamicLightmap);
    }

    Ref<Texture> lightmap;
    Ref<Texture> dynamicLightmap;
};

/// For "TR_Shader".
struct TR_ShaderMaterial : TexturedMaterial {
    explicit TR_ShaderMaterial(Ref<Texture> picture = nullptr, Ref<Texture> reflection = nullptr)
        : TexturedMaterial("TR_ShaderMaterial", std::move(picture)), reflectionMap(std::move(reflection)) {
        DeclareTexture("ReflectionMap", reflectionMap);
    }

    /// A sphere map.
    Ref<Texture> reflectionMap;
};

/// For "VideoWallShader".
struct VideoWallShaderMaterial : TexturedMaterial {
    VideoWallShaderMaterial() : TexturedMaterial("VideoWallShaderMaterial") {}
};

/// For "AudienceShader".
struct AudienceShaderMaterial : TexturedMaterial {
    AudienceShaderMaterial() : TexturedMaterial("AudienceShaderMaterial") {
        DeclareTexture("LightTexture", lightTexture);
    }

    /// A dynamic lightmap.
    Ref<Texture> lightTexture;
    /// The shader does not read it.
    ColorF color;
};

/// For "GlowPatternShader".
struct GlowPatternShaderMaterial : ShaderMaterial {
    GlowPatternShaderMaterial() : ShaderMaterial("GlowPatternShaderMaterial") {}

    /// Its alpha is the intensity.
    ColorF color;
};

/// For "BlurHorizontalShader" and "BlurVerticalShader".
struct BlurShaderMaterial : TexturedMaterial {
    BlurShaderMaterial() : TexturedMaterial("BlurShaderMaterial") {
        DeclareFloat("Alpha");
        DeclareFloat("BlurSize");
    }

    /// The strength: it scales the result.
    float alpha = 1;
    /// One texel, in texture coordinates.
    float blurSize = 0;
};

/// For "BlendTextureShader" and "MaskTextureShader", which take their alpha from the mask.
struct MaskTextureMaterial : TexturedMaterial {
    MaskTextureMaterial() : TexturedMaterial("MaskTextureMaterial") { DeclareTexture("Mask", mask); }

    Ref<Texture> mask;
};

/// For "HudDancerShader": texture x overlay + flash.
struct HudDancerShaderMaterial : TexturedMaterial {
    explicit HudDancerShaderMaterial(Ref<Texture> picture = nullptr)
        : TexturedMaterial("HudDancerShaderMaterial", std::move(picture)) {}

    ColorF overlayColor = ColorF::kWhite;
    ColorF flashColor{0.0f, 0.0f, 0.0f, 0.0f};
};

/// For "CharacterShader" and "LowResCharacterShader".
struct CharacterShaderMaterial : TexturedMaterial {
    CharacterShaderMaterial() : TexturedMaterial("CharacterShaderMaterial") {
        DeclareTexture("ColorRamp", colorRamp);
        DeclareTexture("LightMap", lightMap);
        DeclareTexture("NormalMap", normalMap);
    }

    /// Light to add, from facing away from the key light at its left to facing it at its right. Black adds none.
    Ref<Texture> colorRamp;
    /// A dynamic lightmap.
    Ref<Texture> lightMap;
    /// May be null.
    Ref<Texture> normalMap;
    /// The way that the key light travels, in the world.
    Vector3 lightDirection{0, -1, 1};
    /// The view depths, near and far, that the alpha of the picture spans; the outline is found from it.
    Vector2 depthRange;

    /// Draws flat `glowColor` instead.
    bool glowEnabled = false;
    ColorF glowColor;
    /// How many metres a glowing mesh swells.
    float meshGrowFactor = 0;
};

/// For "CharacterOutlineShader", which darkens one side of the figures in `texture`: the side that `direction` names.
/// A full outline is one pass for each direction.
struct CharacterOutlineShaderMaterial : TexturedMaterial {
    /// Which way the program looks for an edge, in texture space, where +y runs down the screen.
    enum class Direction : uint32_t { Right, Down, Left, Up };

    CharacterOutlineShaderMaterial() : TexturedMaterial("CharacterOutlineShaderMaterial") {}

    /// Any other value looks nowhere, which inks nothing.
    Direction direction = Direction::Right;
    /// In pixels.
    float outlineSize = 1;
};

}  // namespace tavrolo
