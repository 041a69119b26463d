#include "fuzz/fuzz_engine.h"

#include "engine/data/files/file_system.h"
#include "fuzz/fuzz_support.h"
#include "game/stage/shaders/shader_utility.h"
#include "support/engine_test.h"

namespace fuzz {

void StartEngine() {
    static const bool started = [] {
        SetUp();
        static ApplicationDriver driver(std::make_unique<BareApplication>(), {.graphics = false});
        orvandel::FileSystem::Instance().SetRoot(Root());
        tavrolo::ShaderUtility::Init();
        tavrolo::ShaderUtility::SetTexturePath("maps");
        return true;
    }();
    (void)started;
}

}  // namespace fuzz
