#include "sinew/texture/image_scaler.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "sinew/core/log.h"
#include "sinew/math/scalar.h"

namespace sinew {
namespace {

constexpr struct {
    float (*weight)(float);
    float support;
} kKernels[] = {{CubicFilterWeight, 2}, {LinearFilterWeight, 1}, {BoxFilterWeight, 0.5f}};

using Sums = std::array<float, 4>;

template <class Component>
void Accumulate(Sums& sums, const Component* pixel, float weight) {
    for (size_t c = 0; c < sums.size(); ++c) sums[c] += weight * static_cast<float>(pixel[c]);
}

uint8_t ToByte(float sum) {
    return sum >= 254.5f ? 255 : static_cast<uint8_t>(std::max(RoundToInt32(sum), 0));
}

int32_t Mirror(int32_t index, int32_t size) {
    if (index < 0) return -index % size;
    return index < size ? index : size - (1 - size + index) % size - 1;
}

}  // namespace

uint32_t GetPixel32(const uint8_t* row, int32_t index) {
    return LoadUnaligned<uint32_t>(row + static_cast<ptrdiff_t>(index) * sizeof(uint32_t));
}

float CubicFilterWeight(float x) {
    x = std::abs(x);
    if (x < 1) return (7.0f / 6 * x - 2) * x * x + 8.0f / 9;
    return x < 2 ? ((-7.0f / 18 * x + 2) * x - 10.0f / 3) * x + 16.0f / 9 : 0;
}

float LinearFilterWeight(float x) {
    return std::max(1 - std::abs(x), 0.0f);
}

float BoxFilterWeight(float x) {
    return x > -0.5f && x <= 0.5f ? 1 : 0;
}

ImageScaler* ImageScaler::CreateImageScaler(PixelFilter filter, int32_t destWidth, int32_t destHeight,
                                            int32_t sourceWidth, int32_t sourceHeight) {
    auto* scaler = New<ImageScaler>();
    if (!scaler) return nullptr;
    scaler->column.reset(AllocateArray<Sums>(static_cast<size_t>(sourceHeight)));
    if (!scaler->column || !BuildFilterContributors(filter, destWidth, sourceWidth, scaler->columns) ||
        !BuildFilterContributors(filter, destHeight, sourceHeight, scaler->rows)) {
        FreeImageScaler(scaler);
        return nullptr;
    }
    return scaler;
}

void FreeImageScaler(ImageScaler* scaler) {
    Delete(scaler);
}

bool ImageScaler::BuildFilterContributors(PixelFilter filter, int32_t destSize, int32_t sourceSize, Axis& axis) {
    const int32_t ends = destSize == 1 || sourceSize == 1 ? 0 : 1;
    const float scale = static_cast<float>(destSize - ends) / static_cast<float>(sourceSize - ends);
    const float squeeze = std::min(scale, 1.0f);  // Shrinking stretches the kernel over the samples that it merges.
    const float reach = kKernels[filter].support / squeeze;

    // Both ends of a list are rounded, so a list can hold one more than the rounded span.
    axis.room = RoundToInt32(2 * reach + 1) + 1;
    axis.counts.reset(AllocateArray<int32_t>(static_cast<size_t>(destSize)));
    axis.contributors.reset(AllocateArray<Contributor>(static_cast<size_t>(destSize) * axis.room));
    if (!axis.counts || !axis.contributors) return false;
    for (int32_t i = 0; i < destSize; ++i) {
        const float center = static_cast<float>(i) / scale;
        Contributor* list = &axis.contributors[static_cast<size_t>(i) * axis.room];
        int32_t count = 0;
        float total = 0;
        for (int32_t j = RoundToInt32(center - reach); j <= RoundToInt32(center + reach); ++j) {
            const float weight = kKernels[filter].weight((center - static_cast<float>(j)) * squeeze) * squeeze;
            list[count++] = {weight, Mirror(j, sourceSize)};
            total += weight;
        }
        for (Contributor& contributor : std::span(list, count)) contributor.weight /= total;
        axis.counts[i] = count;
    }
    return true;
}

void ImageScaler::ResampleImage(const DestPixels& dest, const SourcePixels& source, PixelFetch fetch) const {
    for (int32_t x = 0; x < dest.width; ++x) {
        for (int32_t y = 0; y < source.height; ++y) {
            column[y] = {};
            for (const auto& [weight, from] : columns.Of(x)) {
                const auto bytes = std::bit_cast<std::array<uint8_t, 4>>(fetch(source.Row(y), from));
                Accumulate(column[y], bytes.data(), weight);
            }
        }
        for (int32_t y = 0; y < dest.height; ++y) {
            Sums sums{};
            for (const auto& [weight, from] : rows.Of(y)) Accumulate(sums, column[from].data(), weight);
            std::transform(sums.begin(), sums.end(), dest.Row(y) + 4 * x, ToByte);
        }
    }
}

void ScaleImage(PixelFilter filter, const SourcePixels& source, const DestPixels& dest) {
    // A scaler that cannot be had leaves the destination as it was; the operation has no failure to give.
    static_cast<void>(TryScaleImage(filter, source, dest));
}

bool TryScaleImage(PixelFilter filter, const SourcePixels& source, const DestPixels& dest) {
    if (filter < 0 || filter >= std::ssize(kKernels)) {
        LogError(LogOrigin::Texture, "Invalid pixel filter specified (%d)", int32_t{filter});
        return true;
    }
    if (std::min({source.width, source.height, dest.width, dest.height}) <= 0) return true;
    ImageScaler* scaler = ImageScaler::CreateImageScaler(filter, dest.width, dest.height, source.width, source.height);
    const bool made = scaler != nullptr;
    if (made) scaler->ResampleImage(dest, source, GetPixel32);
    FreeImageScaler(scaler);
    return made;
}

}  // namespace sinew
