#include "sinew/texture/ripple/ripple_codec.h"

#include <cmath>

#include "sinew/texture/ripple/rate_control.h"
#include "sinew/texture/ripple/wavelet.h"

namespace sinew {
namespace {

using namespace ripple;

constexpr int64_t kAllowancePerPlane = 72;
constexpr size_t kHeaderBytes = 4;

/// A stream begins with the working memory that a decoder may need, which depends only on the size of the planes.
uint32_t HeaderWordFor(const Plane& plane) {
    return static_cast<uint32_t>(2 * plane.samples.size() + ((plane.height + 15) & ~15));
}

class Compressor {
public:
    Compressor(RippleVariant variant, std::span<const Plane> planes, std::span<const float> weights)
        : variant(variant), planes(planes), control(variant, planes, weights) {}

    /// Estimates are rough, so the budget is corrected by the outcome for as long as that gets closer.
    Vector<uint8_t> EncodeNear(double target) {
        constexpr int kFruitlessPasses = 3;
        constexpr double kCloseEnough = 0.02;

        double budget = 8 * target;
        if (control.GetEstimatedBits() <= budget) return Encode();

        double bestBudget = budget, bestError = HUGE_VAL;
        for (int passes = 0; passes < kFruitlessPasses && bestError >= kCloseEnough * target; ++passes) {
            control.Fit(budget);
            const auto total = static_cast<double>(Encode().size() - kHeaderBytes);
            if (std::abs(total - target) < bestError) {
                bestError = std::abs(total - target);
                bestBudget = budget;
                passes = 0;
            }
            budget = std::min(std::round(target * budget / (total * 8)) * 8, 20 * target);
        }
        control.Fit(bestBudget);
        return Encode();
    }

    /// Noticeably smaller than the last stream; empty when nothing smaller is possible.
    Vector<uint8_t> EncodeCoarser() {
        if (!control.Coarsen()) return {};
        for (size_t step = 1; step < planes.size() * kBandCount; ++step) control.Coarsen();
        return Encode();
    }

private:
    Vector<uint8_t> Encode() const {
        Vector<uint8_t> stream;
        AppendWord(stream, HeaderWordFor(planes.front()));
        for (size_t i = 0; i < planes.size(); ++i) EncodePlane(variant, planes[i], control.GetQuantisers(i), stream);
        return stream;
    }

    RippleVariant variant;
    std::span<const Plane> planes;
    RateControl control;
};

int64_t CompressedBound(int64_t overshoot, int32_t width, int32_t height, int32_t planeCount, int64_t targetBytes) {
    const int64_t pixels = int64_t{width} * height;
    const int64_t byTarget =
        std::min((targetBytes + kAllowancePerPlane * planeCount) * overshoot, 4 * pixels * planeCount);
    const int64_t lowBands = pixels / 256 * planeCount * 3 / 2;
    return std::max({byTarget, lowBands, int64_t{16384}});
}

/// The first generation's arithmetic coder may overshoot its estimates by far more than the range coder.
constexpr int64_t kRipple0Overshoot = 30;
constexpr int64_t kRipple1Overshoot = 3;

Vector<uint8_t> Compress(RippleVariant variant, std::span<Plane> planes, std::span<const float> weights,
                         int64_t targetBytes) {
    for (Plane& plane : planes) ForwardTransform(plane);

    const auto count = static_cast<int32_t>(planes.size());
    const int64_t bound = CompressedBound(variant == RippleVariant::Ripple0 ? kRipple0Overshoot : kRipple1Overshoot,
                                          planes.front().width, planes.front().height, count, targetBytes);
    Compressor compressor(variant, planes, weights);
    Vector<uint8_t> stream = compressor.EncodeNear(static_cast<double>(targetBytes + kAllowancePerPlane * count));
    while (std::ssize(stream) > bound) stream = compressor.EncodeCoarser();
    return stream;
}

bool Decompress(RippleVariant variant, std::span<Plane> planes, std::span<const uint8_t> stream) {
    if (stream.size() < kHeaderBytes || Ripple0DecompressScratchSize(stream) != HeaderWordFor(planes.front())) {
        return false;
    }

    stream = stream.subspan(kHeaderBytes);
    for (Plane& plane : planes) {
        if (!DecodePlane(variant, plane, stream)) return false;
        InverseTransform(plane);
    }
    return true;
}

}  // namespace

void Ripple0RoundDimensions(int32_t& width, int32_t& height) {
    width = (width + 15) & ~15;
    height = (height + 15) & ~15;
}

uint32_t Ripple0DecompressScratchSize(std::span<const uint8_t> stream) {
    return stream.size() < kHeaderBytes ? 0 : BitReader(stream).Read(32);
}

int64_t Ripple0CompressedBound(int32_t width, int32_t height, int32_t planeCount, int64_t targetBytes) {
    return CompressedBound(kRipple0Overshoot, width, height, planeCount, targetBytes);
}

int64_t Ripple1CompressedBound(int32_t width, int32_t height, int32_t planeCount, int64_t targetBytes) {
    return CompressedBound(kRipple1Overshoot, width, height, planeCount, targetBytes);
}

Vector<uint8_t> Ripple0Compress(std::span<Plane> planes, std::span<const float> weights, int64_t targetBytes) {
    return Compress(RippleVariant::Ripple0, planes, weights, targetBytes);
}

Vector<uint8_t> Ripple1Compress(std::span<Plane> planes, std::span<const float> weights, int64_t targetBytes) {
    return Compress(RippleVariant::Ripple1, planes, weights, targetBytes);
}

bool Ripple0Decompress(std::span<Plane> planes, std::span<const uint8_t> stream) {
    return Decompress(RippleVariant::Ripple0, planes, stream);
}

bool Ripple1Decompress(std::span<Plane> planes, std::span<const uint8_t> stream) {
    return Decompress(RippleVariant::Ripple1, planes, stream);
}

}  // namespace sinew
