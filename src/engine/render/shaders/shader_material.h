#pragma once

#include <map>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "engine/foundation/singleton.h"
#include "engine/render/resources/texture.h"

namespace orvandel {

/// The parameters that all materials of one name have, in the order of their declaration.
struct MaterialDescription {
    struct Parameter {
        String name;
        String typeName;
    };

    String name;
    std::vector<Parameter> parameters;

    String Dump() const;
};

/// Keeps one description for each material name. Any thread may call.
class MaterialDescriptionRegistry : public Singleton<MaterialDescriptionRegistry> {
public:
    /// True when the name is new.
    bool Register(std::string_view materialName);
    void AddParameter(std::string_view materialName, MaterialDescription::Parameter parameter);

    /// A copy; without parameters for a name that is not registered.
    MaterialDescription Describe(std::string_view materialName) const;

private:
    mutable std::mutex mutex;
    std::map<std::string, std::vector<MaterialDescription::Parameter>, std::less<>> parameters;
};

/// Base of the values that a shader reads for one draw. A material is a plain struct that declares its textures:
///
///     struct BlurShaderMaterial : ShaderMaterial {
///         BlurShaderMaterial() : ShaderMaterial("BlurShaderMaterial") { DeclareTexture("Texture", texture); }
///         Ref<Texture> texture;
///         float blurSize = 0;
///     };
class ShaderMaterial : public ReferenceCounted, NonCopyable {
public:
    explicit ShaderMaterial(std::string_view name);

    const String& GetName() const { return name; }
    MaterialDescription GetDescription() const;

    /// True for the first material of its name, the one whose declarations make up the description.
    bool CreatedDescription() const { return createdDescription; }

    /// The declared textures, in order. Unless a shader says otherwise, they go to its samplers in this order.
    std::span<Ref<Texture>* const> GetTextureSlots() const { return textureSlots; }

protected:
    /// Every material calls these from its constructor, whether or not it is the first of its name.
    void DeclareTexture(std::string_view parameterName, Ref<Texture>& slot);
    void DeclareFloat(std::string_view parameterName) { Declare(parameterName, "float"); }
    void Declare(std::string_view parameterName, std::string_view typeName);

private:
    String name;
    bool createdDescription;
    std::vector<Ref<Texture>*> textureSlots;
};

/// Base of the many materials whose first parameter is the texture "Texture".
class TexturedMaterial : public ShaderMaterial {
public:
    explicit TexturedMaterial(std::string_view name, Ref<Texture> picture = nullptr)
        : ShaderMaterial(name), texture(std::move(picture)) {
        DeclareTexture("Texture", texture);
    }

    Ref<Texture> texture;
};

/// For "TextureColorShader".
class TextureColorShaderMaterial : public TexturedMaterial {
public:
    explicit TextureColorShaderMaterial(Ref<Texture> picture = nullptr)
        : TexturedMaterial("TextureColorShaderMaterial", std::move(picture)) {}
};

}  // namespace orvandel
