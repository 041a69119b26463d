#pragma once

/// What both ends of the band coder must agree on.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "sinew/codec/deferred_model.h"
#include "sinew/codec/rank_model.h"
#include "sinew/texture/ripple/ripple_codec.h"

namespace sinew::ripple {

/// The entropy coder of a generation: its coder, its adaptive model, and the routines that the band coder calls.
template <class EncoderType, class DecoderType, class ModelType, auto encode, auto encodeUniform, auto flush,
          auto decodeUniform, auto modelEncode, auto modelDecode>
struct Generation {
    using Encoder = EncoderType;
    using Decoder = DecoderType;
    using Model = ModelType;

    static constexpr auto kEncode = encode;
    static constexpr auto kEncodeUniform = encodeUniform;
    static constexpr auto kFlush = flush;
    static constexpr auto kDecodeUniform = decodeUniform;
    static constexpr auto kModelEncode = modelEncode;
    static constexpr auto kModelDecode = modelDecode;
};

struct FirstGeneration
    : Generation<ArithEncoder, ArithDecoder, RankModel, &ArithEncoder::ArithEncode, &ArithEncoder::ArithEncodeUniform,
                 &ArithEncoder::ArithFlush, &ArithDecoder::ArithDecodeUniform, &RankModel::RankModelEncode,
                 &RankModel::RankModelDecode> {
    static Model MakeResidualModel(uint32_t largest) { return Model(largest + 1); }
};

struct SecondGeneration
    : Generation<RangeEncoder, RangeDecoder, DeferredModel, &RangeEncoder::RangeEncode,
                 &RangeEncoder::RangeEncodeUniform, &RangeEncoder::RangeEncoderFlush, &RangeDecoder::RangeDecodeUniform,
                 &DeferredModel::DeferredModelEncode, &DeferredModel::DeferredModelDecode> {
    static Model MakeResidualModel(uint32_t largest) { return Model(largest, largest + 1); }
};

/// A band's samples row by row, each divided by the band's quantiser.
using Values = Vector<int32_t>;

inline constexpr int kFieldBits = 16;

/// Zero runs shorter than this are coded as samples, so a run's length is stored less `kZeroRunBias`.
inline constexpr uint32_t kShortestZeroRun = 3;
inline constexpr uint32_t kZeroRunBias = kShortestZeroRun - 1;

/// The symbols for a run's length. All stand for themselves but the last four.
struct RunCode {
    int bits;
    std::array<uint32_t, 4> longRuns;

    constexpr uint32_t SymbolCount() const { return 1u << bits; }
    constexpr uint32_t FirstLongSymbol() const { return SymbolCount() - 4; }

    constexpr uint32_t LengthOf(uint32_t symbol) const {
        return symbol < FirstLongSymbol() ? symbol : longRuns[symbol - FirstLongSymbol()];
    }

    /// The symbol for the longest run that is no longer than `length`.
    constexpr uint32_t SymbolFor(size_t length) const {
        auto symbol = static_cast<uint32_t>(std::min<size_t>(length, SymbolCount() - 1));
        while (LengthOf(symbol) > length) --symbol;
        while (symbol + 1 < SymbolCount() && LengthOf(symbol + 1) <= length) ++symbol;
        return symbol;
    }
};

inline constexpr RunCode kCodedRun{6, {128, 256, 512, 1024}};
inline constexpr RunCode kZeroRun{8, {512, 1024, 2048, 3072}};

/// What the low band's sample i, not the first, is expected to be.
inline int32_t Predict(const Values& values, size_t i, size_t width) {
    if (i < width) return values[i - 1];
    return i % width == 0 ? values[i - width] : (values[i - 1] + values[i - width]) / 2;
}

/// The adaptive models of one detail band.
template <class Model>
class DetailModels {
public:
    DetailModels(uint32_t largest, uint32_t quantiser) : quantiser(quantiser) {
        magnitudes.assign(ClassOf(uint64_t{largest} * quantiser) + 1, Model(largest + 1));
    }

    /// The model for sample i, not the first, by the size of its neighbours to the left and above.
    Model& ForSample(const Values& values, size_t i, size_t width) {
        const auto at = [&](size_t place) { return static_cast<uint64_t>(std::abs(values[place])); };
        uint64_t sum = 4 * at(i - 1);
        if (i >= width) {
            const size_t above = i - width, x = i % width;
            sum =
                (x > 0 ? at(i - 1) + at(above - 1) : 2 * at(above)) + at(above) + at(x + 1 < width ? above + 1 : above);
        }
        return magnitudes[ClassOf(sum * quantiser / 4)];
    }

    Model codedRuns{kCodedRun.SymbolCount()};
    Model zeroRuns{kZeroRun.SymbolCount()};

private:
    static size_t ClassOf(uint64_t magnitude) { return std::min<size_t>(std::bit_width(magnitude), 15); }

    uint32_t quantiser;
    Vector<Model> magnitudes;
};

/// One for each band; that of the low band is not used.
using Quantisers = std::array<int32_t, kBandCount>;

void AppendWord(Vector<uint8_t>& stream, size_t value);

/// Appends the record of a transformed plane.
void EncodePlane(RippleVariant variant, const Plane& plane, const Quantisers& quantisers, Vector<uint8_t>& stream);

/// Takes one record from the front of the stream. False when it is damaged.
bool DecodePlane(RippleVariant variant, Plane& plane, std::span<const uint8_t>& stream);

}  // namespace sinew::ripple
