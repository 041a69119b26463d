// Pictures as the texture manager reads them.

#include "engine/data/image/tga.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const auto image = orvandel::DecodeTga({data, size}, "fuzz.tga");
    if (!image) return 0;
    // Every pixel that the header promises must be there to read.
    uint32_t sum = 0;
    for (int y = 0; y < image->GetHeight(); ++y) {
        for (int x = 0; x < image->GetWidth(); ++x) sum += image->GetPixel(x, y).A();
    }
    return sum == 0xFFFFFFFF;
}
