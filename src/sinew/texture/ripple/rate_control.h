#pragma once

#include "sinew/texture/ripple/band_syntax.h"

namespace sinew::ripple {

/// Chooses a quantiser for every band of some transformed planes, by estimates of size and damage. It coarsens
/// first wherever that saves the most bits for the least damage.
class RateControl {
public:
    RateControl(RippleVariant variant, std::span<const Plane> planes, std::span<const float> weights);

    /// The finest quantisers whose estimate fits the budget, or else the coarsest.
    void Fit(double budgetBits);

    /// Moves one band on to its next quantiser. False when every band has reached its last.
    bool Coarsen();

    double GetEstimatedBits() const;
    Quantisers GetQuantisers(size_t plane) const;

private:
    struct Candidate {
        int32_t step;
        double bits;
        double distortion;
    };

    struct BandChoice {
        Vector<Candidate> candidates;  // Ever coarser and smaller.
        float weight;
        size_t chosen = 0;
    };

    static Vector<Candidate> ListCandidates(RippleVariant variant, const Plane& plane, const Band& band);

    Vector<BandChoice> bands;  // Plane by plane.
};

}  // namespace sinew::ripple
