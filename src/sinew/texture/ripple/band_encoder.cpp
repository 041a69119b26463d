#include <functional>

#include "sinew/texture/ripple/band_syntax.h"

namespace sinew::ripple {
namespace {

uint32_t Magnitude(int32_t value) {
    return static_cast<uint32_t>(std::abs(value));
}

size_t CountZeros(const Values& values, size_t from, size_t limit) {
    size_t count = 0;
    while (count < limit && from + count < values.size() && values[from + count] == 0) ++count;
    return count;
}

size_t CountUntilZeroRun(const Values& values, size_t from, size_t limit) {
    size_t count = 0;
    while (count < limit && from + count < values.size() &&
           CountZeros(values, from + count, kShortestZeroRun) < kShortestZeroRun) {
        ++count;
    }
    return count;
}

template <class Generation>
class PlaneEncoder {
public:
    void Encode(const Plane& plane, const Quantisers& quantisers, Vector<uint8_t>& stream) {
        Vector<uint8_t> rowHasDetail(plane.height);
        for (int index = 0; index < kBandCount; ++index) {
            const Band band(plane, index);
            const int32_t quantiser = index == 0 ? 1 : quantisers[index];
            Values values(band.Size());
            for (size_t i = 0; i < values.size(); ++i) {
                const size_t place = band.PlaceOf(i);
                values[i] = plane.samples[place] / quantiser;
                if (values[i] != 0 && band.first % plane.width == plane.width / 2u)
                    rowHasDetail[place / plane.width] = 1;
            }
            index == 0 ? EncodeLowBand(values, band.width) : EncodeDetailBand(values, band.width, quantiser);
        }
        EncodeRowFlags(rowHasDetail);
        AppendRecord(stream);
    }

private:
    using Model = typename Generation::Model;

    /// True when that was all there is to say of the band.
    bool EncodeIfConstant(const Values& values) {
        const bool constant = std::adjacent_find(values.begin(), values.end(), std::not_equal_to()) == values.end();
        raw.Write(constant, 1);
        if (constant) raw.Write(values.front(), kFieldBits);
        return constant;
    }

    uint32_t EncodeLargest(const Values& values) {
        uint32_t largest = 0;
        for (const int32_t value : values) largest = std::max(largest, Magnitude(value));
        raw.Write(largest, kFieldBits);
        return largest;
    }

    void EncodeSign(int32_t value) {
        if (value != 0) raw.Write(value < 0, 1);
    }

    void EncodeLowBand(const Values& values, size_t width) {
        if (EncodeIfConstant(values)) return;

        Values residuals;
        for (size_t i = 1; i < values.size(); ++i) residuals.push_back(values[i] - Predict(values, i, width));
        const uint32_t largest = EncodeLargest(residuals);
        raw.Write(values.front(), kFieldBits);

        Model model = Generation::MakeResidualModel(largest);
        for (const int32_t residual : residuals) {
            model.EncodeSymbol(coder, Magnitude(residual), largest + 1);
            EncodeSign(residual);
        }
    }

    /// Returns as much of the length as one symbol can stand for.
    size_t EncodeRun(Model& model, const RunCode& code, size_t length) {
        const uint32_t symbol = code.SymbolFor(length);
        if (std::invoke(Generation::kModelEncode, model, coder, symbol) == kEscapedSymbol) raw.Write(symbol, code.bits);
        return code.LengthOf(symbol);
    }

    void EncodeDetailBand(const Values& values, size_t width, int32_t quantiser) {
        raw.Write(quantiser, kFieldBits);
        if (EncodeIfConstant(values)) return;

        const uint32_t largest = EncodeLargest(values);
        std::invoke(Generation::kEncodeUniform, coder, Magnitude(values.front()), largest + 1);
        EncodeSign(values.front());

        DetailModels<Model> models(largest, quantiser);
        for (size_t i = 1; i < values.size();) {
            const size_t end =
                i + EncodeRun(models.codedRuns, kCodedRun, CountUntilZeroRun(values, i, kCodedRun.longRuns.back()));
            const size_t zeros = CountZeros(values, end, kZeroRun.longRuns.back() + kZeroRunBias);
            const size_t stored =
                EncodeRun(models.zeroRuns, kZeroRun, zeros < kShortestZeroRun ? 0 : zeros - kZeroRunBias);
            for (; i < end; ++i) {
                models.ForSample(values, i, width).EncodeSymbol(coder, Magnitude(values[i]), largest + 1);
                EncodeSign(values[i]);
            }
            if (stored > 0) i += stored + kZeroRunBias;
        }
    }

    /// They tell a decoder which rows of the finest level it need not add detail to.
    void EncodeRowFlags(const Vector<uint8_t>& flags) {
        const auto rows = static_cast<uint32_t>(flags.size());
        const auto plain = static_cast<uint32_t>(std::count(flags.begin(), flags.end(), 0));
        std::invoke(Generation::kEncodeUniform, coder, plain, rows + 1);
        for (const bool flag : flags)
            std::invoke(Generation::kEncode, coder, flag ? plain : 0, flag ? rows - plain : plain, rows);
    }

    void AppendRecord(Vector<uint8_t>& stream) {
        std::invoke(Generation::kFlush, coder);
        raw.Flush();
        const size_t padding = -coder.Bytes().size() & 3;
        AppendWord(stream, coder.Bytes().size() + padding);
        AppendWord(stream, raw.Bytes().size());
        stream.insert(stream.end(), coder.Bytes().begin(), coder.Bytes().end());
        stream.insert(stream.end(), padding, 0);
        stream.insert(stream.end(), raw.Bytes().begin(), raw.Bytes().end());
    }

    typename Generation::Encoder coder;
    BitWriter raw;
};

}  // namespace

void AppendWord(Vector<uint8_t>& stream, size_t value) {
    for (int i = 0; i < 4; ++i) stream.push_back(static_cast<uint8_t>(value >> 8 * i));
}

void EncodePlane(RippleVariant variant, const Plane& plane, const Quantisers& quantisers, Vector<uint8_t>& stream) {
    if (variant == RippleVariant::Ripple0) {
        PlaneEncoder<FirstGeneration>().Encode(plane, quantisers, stream);
    } else {
        PlaneEncoder<SecondGeneration>().Encode(plane, quantisers, stream);
    }
}

}  // namespace sinew::ripple
