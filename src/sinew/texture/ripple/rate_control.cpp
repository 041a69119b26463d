#include "sinew/texture/ripple/rate_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sinew::ripple {
namespace {

constexpr double kBitsPerLowSample = 8;

/// How many of the band's samples have each magnitude.
Vector<uint32_t> CountMagnitudes(const Plane& plane, const Band& band) {
    Vector<uint32_t> counts;
    for (size_t i = 0; i < band.Size(); ++i) {
        const auto magnitude = static_cast<size_t>(std::abs(plane.samples[band.PlaceOf(i)]));
        if (magnitude >= counts.size()) counts.resize(magnitude + 1);
        ++counts[magnitude];
    }
    return counts;
}

/// The first generation's figure only ranks the candidates: it is not a true size, and can be negative.
double EstimateSymbolBits(RippleVariant variant, double count, double total) {
    if (count == 0) return 0;
    return variant == RippleVariant::Ripple0 ? -count * count / total : count * std::log2(total / count);
}

}  // namespace

RateControl::RateControl(RippleVariant variant, std::span<const Plane> planes, std::span<const float> weights) {
    for (size_t index = 0; index < planes.size(); ++index) {
        const Plane& plane = planes[index];
        const Candidate exact{1, kBitsPerLowSample * static_cast<double>(Band(plane, 0).Size()), 0};
        bands.push_back({{exact}, weights[index]});
        for (int band = 1; band < kBandCount; ++band) {
            bands.push_back(ChooseAmong(variant, plane, Band(plane, band), weights[index]));
        }
    }
}

RateControl::BandChoice RateControl::ChooseAmong(RippleVariant variant, const Plane& plane, const Band& band,
                                                 float weight) {
    BandChoice choice{ListCandidates(variant, plane, band), weight};
    choice.least = choice.most = plane.samples[band.PlaceOf(0)];
    for (size_t i = 1; i < band.Size(); ++i) {
        const int32_t sample = plane.samples[band.PlaceOf(i)];
        choice.least = std::min(choice.least, sample);
        choice.most = std::max(choice.most, sample);
    }
    return choice;
}

bool RateControl::BandChoice::IsConstant() const {
    // Division truncates toward zero, which keeps the order of the samples.
    const int32_t step = candidates[chosen].step;
    return least / step == most / step;
}

Vector<RateControl::Candidate> RateControl::ListCandidates(RippleVariant variant, const Plane& plane,
                                                           const Band& band) {
    const Vector<uint32_t> counts = CountMagnitudes(plane, band);
    const auto zeroingStep = static_cast<int32_t>(counts.size());

    Vector<Candidate> candidates;
    for (int32_t step = 1;; step = std::min(step + 1 + step / 8, zeroingStep)) {
        Candidate candidate{step, 0, 0};
        for (int32_t least = 0; least < zeroingStep; least += step) {
            double count = 0;
            for (int32_t magnitude = least; magnitude < std::min(least + step, zeroingStep); ++magnitude) {
                count += counts[magnitude];
                candidate.distortion += static_cast<double>(counts[magnitude]) * (magnitude - least);
            }
            const double signBits = least > 0 ? count : 0;
            candidate.bits += EstimateSymbolBits(variant, count, static_cast<double>(band.Size())) + signBits;
        }
        if (candidates.empty() || candidate.bits < candidates.back().bits) candidates.push_back(candidate);
        if (step == zeroingStep) return candidates;
    }
}

void RateControl::Fit(double budgetBits) {
    for (BandChoice& band : bands) band.chosen = 0;
    while (GetEstimatedBits() > budgetBits && Coarsen()) {
    }
}

bool RateControl::Coarsen() {
    BandChoice* best = nullptr;
    double bestRatio = -1;
    for (BandChoice& band : bands) {
        if (band.chosen + 1 == band.candidates.size() || band.IsConstant()) continue;

        const Candidate &now = band.candidates[band.chosen], &next = band.candidates[band.chosen + 1];
        const double damage = (next.distortion - now.distortion) * band.weight;
        const double ratio = damage > 0 ? (now.bits - next.bits) / damage : std::numeric_limits<double>::infinity();
        if (ratio > bestRatio) {
            best = &band;
            bestRatio = ratio;
        }
    }
    if (best) ++best->chosen;
    return best != nullptr;
}

double RateControl::GetEstimatedBits() const {
    double bits = 0;
    for (const BandChoice& band : bands) bits += band.candidates[band.chosen].bits;
    return bits;
}

Quantisers RateControl::GetQuantisers(size_t plane) const {
    Quantisers quantisers;
    for (size_t index = 0; index < quantisers.size(); ++index) {
        const BandChoice& band = bands[plane * kBandCount + index];
        quantisers[index] = band.candidates[band.chosen].step;
    }
    return quantisers;
}

}  // namespace sinew::ripple
