// Shader sources as a material's shader reads them: its two programs with their includes, and the uniforms that they
// declare. The split between the programs comes off the front of the input; each may include the other, itself, or
// the files beside them.

#include "engine/render/shaders/gpu_shader.h"
#include "fuzz/fuzz_engine.h"
#include "fuzz/fuzz_support.h"
#include "support/engine_test.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartEngine();
    fuzz::InputPrefix prefix({data, size});
    const size_t split = prefix.TakeUInt16();
    const auto rest = prefix.Rest();
    const std::string folder = BareApplication::kShaderPath;
    fuzz::WriteFile(folder + "fuzz.vsh", rest.first(std::min(split, rest.size())));
    fuzz::WriteFile(folder + "fuzz.psh", rest.subspan(std::min(split, rest.size())));

    orvandel::GpuShader shader("[SP]/fuzz.vsh", "[SP]/fuzz.psh");
    for (const char* name : {"matrixWorld", "color", "diffuse", ""}) shader.FindConstant(name);
    return 0;
}
