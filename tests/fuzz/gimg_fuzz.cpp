// The static geometry of the sets, read into models with their materials and buffers.

#include "fuzz/fuzz_engine.h"
#include "game/stage/level/gimg/gimg_importer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartEngine();
    tavrolo::GimgModels models;
    if (!tavrolo::GimgImporter::Read({data, size}, models) && !models.empty()) __builtin_trap();
    return 0;
}
