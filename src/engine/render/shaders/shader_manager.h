#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/foundation/delegate.h"
#include "engine/foundation/singleton.h"
#include "engine/render/shaders/gpu_shader.h"

namespace orvandel {

/// Makes shaders by name and shares them. Each is kept once made, until the manager goes: a driver that compiles a
/// program for the states that it is drawn with does so at its first draws, and would do it again for every stage
/// that comes back, while all the game's programs together are a few dozen. Any thread may call. Shaders that outlive
/// the manager are reported.
///
/// "MissingShader", "PositionOnlyShader", "ColorShader", "TextureShader" and "TextureColorShader" are built in.
class ShaderManager : public Singleton<ShaderManager> {
public:
    using Creator = Delegate<Ref<GpuShader>>;

    ShaderManager();

    void Register(std::string_view name, Creator creator);

    /// The arguments go to the constructor: `Register<GpuShader>("DebugShader", "[SP]/Debug.vsh", "[SP]/Debug.psh")`.
    template <class T, class... Arguments>
    void Register(std::string_view name, Arguments... arguments) {
        Register(name, Creator([=] { return Ref<GpuShader>(MakeRef<T>(arguments...)); }));
    }

    /// For a shader that is only a pixel program after `kStandardVertexProgram`. The text must outlive the manager.
    void RegisterPixelProgram(std::string_view name, const char* pixelText);

    /// Never null: a name that is not registered is reported and gives "MissingShader".
    Ref<GpuShader> GetShader(std::string_view name);

    /// Null when the shader is not a `T`.
    template <class T>
    Ref<T> GetShaderAs(std::string_view name) {
        return dynamic_cast<T*>(GetShader(name).Get());
    }

    /// Compiles what has been made since the last call, so that no first draw has to. Main thread only.
    void LinkNewShaders();

private:
    Creator FindCreator(std::string_view name) const;

    ResourceCache cache{"Shader"};
    std::atomic<bool> hasNewShaders = false;
    mutable std::mutex creatorsMutex;
    std::map<std::string, Creator, std::less<>> creators;
    std::mutex keptMutex;
    /// Released before the cache, which reports what is still alive.
    std::vector<Ref<GpuShader>> kept;
};

}  // namespace orvandel
