// Sinew's section codecs, on sizes that the stream claims.

#include <vector>

#include "fuzz/fuzz_support.h"
#include "sinew/codec/compression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::InputPrefix prefix({data, size});
    const auto type = static_cast<sinew::sinew_compression_type>(prefix.TakeByte() % 4);
    const bool reversed = prefix.TakeByte() & 1;
    // A section's size and its two stops, which split it where the 16-bit and 8-bit parts begin.
    const int32_t expanded = prefix.TakeUInt16();
    const int32_t stop0 = prefix.TakeUInt16() % (expanded + 1);
    const int32_t stop1 = stop0 + prefix.TakeUInt16() % (expanded - stop0 + 1);

    // A buffer of exactly the stored size, as the loader reads a section into.
    const auto rest = prefix.Rest();
    const std::vector<uint8_t> compressed(rest.begin(), rest.end());
    std::vector<uint8_t> out(static_cast<size_t>(expanded));
    sinew::DecompressData(type, reversed, static_cast<int32_t>(rest.size()), compressed.data(), stop0, stop1, expanded,
                          out.data());
    return 0;
}
