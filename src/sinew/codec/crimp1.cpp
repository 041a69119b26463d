#include "sinew/codec/crimp1.h"

#include "sinew/codec/crimp1_encoder.h"

namespace sinew {

struct sinew_crimp1_state {
    Vector<uint8_t> output;  // The descriptors; the coded bytes join them at the end.
    RangeEncoder encoder;
    int32_t contextCount = 0;
    int32_t contextsFinished = 0;
};

sinew_crimp1_state* BeginCrimp1Compression(int32_t expandedSize, int32_t contextCount) {
    if (!Require(expandedSize >= 0, LogOrigin::Compressor, "ExpandedDataSize >= 0") ||
        !Require(contextCount >= 0, LogOrigin::Compressor, "ContextCount >= 0")) {
        return nullptr;
    }
    auto* compressor = New<sinew_crimp1_state>();
    if (!compressor) return nullptr;
    compressor->contextCount = contextCount;
    compressor->output.resize(contextCount * sizeof(crimp::Descriptor));
    return compressor;
}

bool Crimp1CompressContext(sinew_crimp1_state* compressor, int32_t size, const void* data) {
    if (!RequireIndex(compressor->contextsFinished, compressor->contextCount, LogOrigin::Compressor, "Context")) {
        return false;
    }
    Crimp1Encoder part(crimp::Bytes(size, data));
    while (part.Crimp1EncodeStep(compressor->encoder) > 0) {
    }
    part.StoreCrimp1ModelHeader(&compressor->output[compressor->contextsFinished++ * sizeof(crimp::Descriptor)]);
    return true;
}

int32_t EndCrimp1Compression(sinew_crimp1_state* compressor, const void*& buffer, bool isByteReversed) {
    Vector<uint8_t>& output = compressor->output;
    if (isByteReversed) Reverse32Array(output.size(), output.data());
    compressor->encoder.RangeEncoderFlush();
    const auto coded = compressor->encoder.Bytes();
    output.insert(output.end(), coded.begin(), coded.end());
    buffer = output.data();
    return static_cast<int32_t>(output.size());
}

void FreeCrimp1Compressor(sinew_crimp1_state* compressor) {
    Delete(compressor);
}

namespace {

/// The models of every part take their room from one block, taken before anything is decoded, so that a refusal
/// leaves the output untouched.
bool Expand(bool isByteReversed, int32_t compressedSize, const void* compressed, std::span<const int32_t> stops,
            void* output) {
    const size_t size = Crimp1Models::GetCrimp1DecoderMemorySize();
    ModelMemory memory(size);
    if (!memory) {
        LogError(LogOrigin::Compressor, "Crimp1Decompress unable to alloc %d bytes", static_cast<int32_t>(size));
        return false;
    }
    return crimp::Expand<Crimp1Models, RangeDecoder>(crimp::Bytes(compressedSize, compressed), isByteReversed, stops,
                                                     output, &memory);
}

}  // namespace

bool Crimp1Decompress(bool isByteReversed, int32_t compressedSize, const void* compressed, int32_t stop0, int32_t stop1,
                      int32_t stop2, void* output) {
    const int32_t stops[] = {stop0, stop1, stop2};
    return Expand(isByteReversed, compressedSize, compressed, stops, output);
}

bool Crimp1DecompressChunk(bool isByteReversed, int32_t compressedSize, const void* compressed, int32_t expandedSize,
                           void* output) {
    return Expand(isByteReversed, compressedSize, compressed, {&expandedSize, 1}, output);
}

}  // namespace sinew
