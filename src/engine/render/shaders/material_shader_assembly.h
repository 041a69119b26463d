#pragma once

#include <vector>

#include "engine/data/object/variant.h"
#include "engine/foundation/delegate.h"
#include "engine/render/shaders/gpu_shader.h"

namespace orvandel {

/// Lets whoever is loading a model decide which material and shader each of its meshes gets. Any thread may call.
class MaterialShaderAssembly {
public:
    struct Parameter {
        /// "Texture" for a map.
        String kind;
        /// What the map is for: "diffusemap", "color", "normalmap", "bump", "lightmap".
        String usage;
        /// The file name, as a `String`.
        Variant value;
    };

    struct Description {
        String modelName;
        String meshName;
        String materialName;
        std::vector<Parameter> parameters;
    };

    /// Returns false to leave the mesh to the callback below.
    using Callback = Delegate<bool, const Description&, Ref<ShaderMaterial>&, Ref<Shader>&>;

    /// Who asks a callback. Loaders run side by side, and one must not dress the other's meshes.
    enum class Reach { ThisThread, AllThreads };

    /// The callback is borrowed, and known by its address, until it is removed.
    static void PushCallback(const Callback& callback, Reach reach = Reach::AllThreads);
    static void RemoveCallback(const Callback& callback);

    /// Asks the callbacks, the last pushed first, until one answers. When none does, the result is false, the material
    /// a blank one and the shader "MissingShader".
    static bool Assemble(const Description& description, Ref<ShaderMaterial>& material, Ref<Shader>& shader);
};

/// Answers for the models that this thread loads during the scope.
class ScopedMaterialCallback : NonCopyable {
public:
    [[nodiscard]] explicit ScopedMaterialCallback(MaterialShaderAssembly::Callback function)
        : callback(std::move(function)) {
        MaterialShaderAssembly::PushCallback(callback, MaterialShaderAssembly::Reach::ThisThread);
    }
    ~ScopedMaterialCallback() { MaterialShaderAssembly::RemoveCallback(callback); }

private:
    MaterialShaderAssembly::Callback callback;
};

}  // namespace orvandel
