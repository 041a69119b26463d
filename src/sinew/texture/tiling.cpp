#include "sinew/texture/tiling.h"

#include <algorithm>
#include <cstring>

#include "sinew/core/log.h"

namespace sinew {
namespace {

constexpr int32_t kTileSide = 4;
constexpr int32_t kBlockBytes = 8;

template <class Pixel, class Store>
void ForEachTile(const SourcePixels& source, Store store) {
    for (int32_t top = 0; top + kTileSide <= source.height; top += kTileSide) {
        for (int32_t left = 0; left + kTileSide <= source.width; left += kTileSide) {
            Pixel tile[kTileSide * kTileSide];
            for (int32_t y = 0; y < kTileSide; ++y) {
                std::memcpy(tile + y * kTileSide, source.Row(top + y) + left * sizeof(Pixel),
                            kTileSide * sizeof(Pixel));
            }
            store(tile);
        }
    }
}

uint8_t* CopyBlockReordered(const uint8_t* block, uint8_t* dest) {
    for (const int endpointByte : {1, 0, 3, 2}) *dest++ = block[endpointByte];
    return std::transform(block + 4, block + kBlockBytes, dest, ReverseIndexPairs);
}

}  // namespace

void SwizzleTiled32(const SourcePixels& source, uint8_t* dest) {
    ForEachTile<uint32_t>(source, [&](const uint32_t(&tile)[16]) {
        uint32_t words[16];
        for (int pair = 0; pair < 8; ++pair) {
            const uint32_t earlier = tile[2 * pair], later = tile[2 * pair + 1];
            words[pair] = (earlier & 0xFFFF0000) | later >> 16;
            words[8 + pair] = earlier << 16 | (later & 0xFFFF);
        }
        std::memcpy(dest, words, sizeof words);
        dest += sizeof words;
    });
}

void SwizzleTiled16(const SourcePixels& source, uint8_t* dest) {
    ForEachTile<uint16_t>(source, [&](const uint16_t(&tile)[16]) {
        std::memcpy(dest, tile, sizeof tile);
        dest += sizeof tile;
    });
}

bool SwizzleS3TCToTiled(int32_t width, int32_t height, const uint8_t* source, uint8_t* dest) {
    if (!Require(width != 0 && height != 0, LogOrigin::Texture, "Width != 0 && Height != 0") ||
        !RequireNotNull(source, LogOrigin::Texture, "SourceBits") ||
        !RequireNotNull(dest, LogOrigin::Texture, "DestBits") ||
        !Require(source != dest, LogOrigin::Texture, "SourceBits != DestBits")) {
        return false;
    }

    const int64_t columns = (int64_t{width} + 3) / 4, rows = (int64_t{height} + 3) / 4;
    for (int64_t top = 0; top < rows; top += 2) {
        for (int64_t left = 0; left < columns; left += 2) {
            for (int corner = 0; corner < 4; ++corner) {
                const int64_t x = std::min(left + corner % 2, columns - 1), y = std::min(top + corner / 2, rows - 1);
                dest = CopyBlockReordered(source + (y * columns + x) * kBlockBytes, dest);
            }
        }
    }
    return true;
}

}  // namespace sinew
