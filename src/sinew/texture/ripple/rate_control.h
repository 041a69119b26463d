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

    /// Moves one band on to its next quantiser. Constant bands stay where they are. False when no band can move.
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
        int32_t least = 0, most = 0;  // The band's smallest and largest sample.
        size_t chosen = 0;

        /// Whether every sample quantises to the same value, which the band then codes in a few bits whatever it is.
        bool IsConstant() const;
    };

    static Vector<Candidate> ListCandidates(RippleVariant variant, const Plane& plane, const Band& band);
    static BandChoice ChooseAmong(RippleVariant variant, const Plane& plane, const Band& band, float weight);

    Vector<BandChoice> bands;  // Plane by plane.
};

}  // namespace sinew::ripple
