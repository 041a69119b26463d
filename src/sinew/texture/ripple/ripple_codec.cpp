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
    return static_cast<uint32_t>(2 * plane.samples.size() + RippleRoundDimension(plane.height));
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

}  // namespace

int64_t RippleCompressedBound(RippleVariant variant, int32_t width, int32_t height, int32_t planeCount,
                              int64_t targetBytes) {
    const int64_t pixels = int64_t{width} * height;
    const int64_t overshoot = variant == RippleVariant::Ripple0 ? 30 : 3;
    const int64_t byTarget =
        std::min((targetBytes + kAllowancePerPlane * planeCount) * overshoot, 4 * pixels * planeCount);
    const int64_t lowBands = pixels / 256 * planeCount * 3 / 2;
    return std::max({byTarget, lowBands, int64_t{16384}});
}

Vector<uint8_t> RippleCompress(RippleVariant variant, std::span<Plane> planes, std::span<const float> weights,
                               int64_t targetBytes) {
    for (Plane& plane : planes) ForwardTransform(plane);

    const auto count = static_cast<int32_t>(planes.size());
    const int64_t bound =
        RippleCompressedBound(variant, planes.front().width, planes.front().height, count, targetBytes);
    Compressor compressor(variant, planes, weights);
    Vector<uint8_t> stream = compressor.EncodeNear(static_cast<double>(targetBytes + kAllowancePerPlane * count));
    while (std::ssize(stream) > bound) stream = compressor.EncodeCoarser();
    return stream;
}

bool RippleDecompress(RippleVariant variant, std::span<Plane> planes, std::span<const uint8_t> stream) {
    if (stream.size() < kHeaderBytes || BitReader(stream).Read(32) != HeaderWordFor(planes.front())) return false;

    stream = stream.subspan(kHeaderBytes);
    for (Plane& plane : planes) {
        if (!DecodePlane(variant, plane, stream)) return false;
        InverseTransform(plane);
    }
    return true;
}

}  // namespace sinew
