#include <functional>

#include "sinew/texture/ripple/band_syntax.h"

namespace sinew::ripple {
namespace {

constexpr size_t kRecordHeaderBytes = 8;

template <class Generation>
class PlaneDecoder {
public:
    PlaneDecoder(std::span<const uint8_t> coded, std::span<const uint8_t> rawBits) : coder(coded), raw(rawBits) {}

    // The row flags at the end are not read: the transform filters every row in any case.
    bool Decode(Plane& plane) {
        for (int index = 0; index < kBandCount; ++index) {
            const Band band(plane, index);
            const uint32_t quantiser = index == 0 ? 1 : raw.Read(kFieldBits);
            Values values(band.Size());
            if (raw.Read(1)) {
                std::fill(values.begin(), values.end(), ReadSample());
            } else if (index == 0) {
                DecodeLowBand(values, band.width);
            } else if (!DecodeDetailBand(values, band.width, quantiser)) {
                return false;
            }
            if (coder.IsExhausted() || raw.BytesPastEnd() > 0) return false;

            for (size_t i = 0; i < values.size(); ++i) {
                plane.samples[band.PlaceOf(i)] = static_cast<int16_t>(int64_t{values[i]} * quantiser);
            }
        }
        return true;
    }

private:
    using Model = typename Generation::Model;

    int16_t ReadSample() { return static_cast<int16_t>(raw.Read(kFieldBits)); }

    int32_t WithSign(uint32_t magnitude) {
        const auto value = static_cast<int32_t>(magnitude);
        return value != 0 && raw.Read(1) ? -value : value;
    }

    void DecodeLowBand(Values& values, size_t width) {
        const uint32_t largest = raw.Read(kFieldBits);
        values.front() = ReadSample();

        Model model = Generation::MakeResidualModel(largest);
        for (size_t i = 1; i < values.size(); ++i) {
            values[i] =
                static_cast<int16_t>(Predict(values, i, width) + WithSign(model.DecodeSymbol(coder, largest + 1)));
        }
    }

    size_t DecodeRun(Model& model, const RunCode& code) {
        if (const std::optional<uint32_t> known = std::invoke(Generation::kModelDecode, model, coder))
            return code.LengthOf(*known);

        const uint32_t symbol = raw.Read(code.bits);
        model.Introduce(symbol);
        return code.LengthOf(symbol);
    }

    bool DecodeDetailBand(Values& values, size_t width, uint32_t quantiser) {
        const uint32_t largest = raw.Read(kFieldBits);
        values.front() = WithSign(std::invoke(Generation::kDecodeUniform, coder, largest + 1));

        DetailModels<Model> models(largest, quantiser);
        for (size_t i = 1; i < values.size();) {
            const size_t end = i + DecodeRun(models.codedRuns, kCodedRun);
            const size_t stored = DecodeRun(models.zeroRuns, kZeroRun);
            const size_t next = stored > 0 ? end + stored + kZeroRunBias : end;
            if (next == i || next > values.size()) return false;

            for (; i < end; ++i)
                values[i] = WithSign(models.ForSample(values, i, width).DecodeSymbol(coder, largest + 1));
            i = next;
        }
        return true;
    }

    typename Generation::Decoder coder;
    BitReader raw;
};

}  // namespace

bool DecodePlane(RippleVariant variant, Plane& plane, std::span<const uint8_t>& stream) {
    BitReader header(stream);
    const uint64_t codedBytes = header.Read(32);
    const uint64_t rawBytes = header.Read(32);
    if (kRecordHeaderBytes + codedBytes + rawBytes > stream.size()) return false;

    const std::span coded = stream.subspan(kRecordHeaderBytes, codedBytes);
    const std::span raw = stream.subspan(kRecordHeaderBytes + codedBytes, rawBytes);
    stream = stream.subspan(kRecordHeaderBytes + codedBytes + rawBytes);
    return variant == RippleVariant::Ripple0 ? PlaneDecoder<FirstGeneration>(coded, raw).Decode(plane)
                                             : PlaneDecoder<SecondGeneration>(coded, raw).Decode(plane);
}

}  // namespace sinew::ripple
