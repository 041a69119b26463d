#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "sinew/core/byte_order.h"

/// What the two Crimp formats share. A stream is one descriptor for each part, then the entropy-coded tokens of all
/// parts. A token is a length symbol followed by a literal byte or by the distance back to a run of bytes to repeat.
namespace sinew::crimp {

inline constexpr uint32_t kMaxLiteralCount = 256;
inline constexpr uint32_t kLengthSymbolCount = 65;
inline constexpr uint32_t kLiteralSymbol = 0;
inline constexpr uint32_t kLastExactSymbol = 60;  // Up to here a symbol stands for one byte more than itself.
inline constexpr uint32_t kLongLengths[] = {128, 192, 256, 512};
inline constexpr uint32_t kMinMatchLength = 2;
inline constexpr uint32_t kMaxMatchLength = 512;

constexpr uint32_t MatchLength(uint32_t symbol) {
    return symbol <= kLastExactSymbol ? symbol + 1 : kLongLengths[symbol - kLastExactSymbol - 1];
}

/// The symbol of the longest length that can be coded and does not exceed `length`.
constexpr uint32_t LengthSymbol(uint32_t length) {
    uint32_t symbol = std::min(length - 1, kLastExactSymbol);
    for (const uint32_t longLength : kLongLengths) symbol += length >= longLength;
    return symbol;
}

/// The parameters of one part. The slot counts say how many ranks each model came to hold; they are only written,
/// because our models grow as they go.
struct Descriptor {
    static constexpr int kLowFieldBits = 9;

    uint32_t literalCountAndWindow;
    uint32_t literalAndOffsetSlots;
    uint32_t lengthSlots;  // A byte for each group of 16 length models, the first group on top.

    static constexpr uint32_t Pack(uint32_t low, uint32_t high) { return low | high << kLowFieldBits; }
    uint32_t LiteralCount() const { return literalCountAndWindow & ((1u << kLowFieldBits) - 1); }
    uint32_t Window() const { return literalCountAndWindow >> kLowFieldBits; }
    bool HasValidLiteralCount() const { return LiteralCount() >= 1 && LiteralCount() <= kMaxLiteralCount; }
};
static_assert(sizeof(Descriptor) == 12);

struct Token {
    uint32_t length;
    uint32_t distance;  // Zero for a literal.
    uint8_t literal;

    static Token Literal(uint32_t byte) { return {1, 0, static_cast<uint8_t>(byte)}; }
};

/// Fills output[start, stop) with one part's tokens. False when one of them does not fit, or the input runs out.
template <class Models, class Decoder>
bool ExpandPart(Models& models, Decoder& decoder, uint8_t* output, uint32_t start, uint32_t stop) {
    for (uint32_t at = start; at < stop;) {
        const Token token = models.Decode(decoder, at - start);
        if (decoder.IsExhausted() || token.distance > at || token.length > stop - at) return false;
        if (token.distance == 0) {
            output[at++] = token.literal;
            continue;
        }
        // Byte by byte, since a match may overlap what it produces.
        for (const uint32_t end = at + token.length; at < end; ++at) output[at] = output[at - token.distance];
    }
    return true;
}

/// Decodes a whole stream; part i ends where the output reaches stops[i]. The models of each part are made from its
/// descriptor and whatever else is given.
template <class Models, class Decoder, class... ModelArguments>
bool Expand(std::span<const uint8_t> stream, bool descriptorsAreReversed, std::span<const int32_t> stops, void* output,
            ModelArguments... modelArguments) {
    const size_t headerSize = stops.size() * sizeof(Descriptor);
    if (stream.size() < headerSize || stops[0] < 0 || !std::is_sorted(stops.begin(), stops.end())) return false;

    Decoder decoder(stream.subspan(headerSize));
    for (size_t part = 0; part < stops.size(); ++part) {
        const int32_t start = part > 0 ? stops[part - 1] : 0;
        if (start == stops[part]) continue;

        Descriptor descriptor;
        std::memcpy(&descriptor, &stream[part * sizeof descriptor], sizeof descriptor);
        if (descriptorsAreReversed) Reverse32Array(sizeof descriptor, &descriptor);
        if (!Models::Accepts(descriptor)) return false;
        Models models(descriptor.LiteralCount(), descriptor.Window(), modelArguments...);
        if (!ExpandPart(models, decoder, static_cast<uint8_t*>(output), start, stops[part])) return false;
    }
    return true;
}

/// A negative size gives an empty span.
inline std::span<const uint8_t> Bytes(int32_t size, const void* bytes) {
    return {static_cast<const uint8_t*>(bytes), static_cast<size_t>(std::max(size, 0))};
}

}  // namespace sinew::crimp
