#include "baker/figures/skinning.h"

#include <algorithm>

namespace baker {
namespace {

// Each centimetre across the middle counts as this many more, or one leg would drag the other's trouser along.
constexpr float kCrossingPenalty = 2;
constexpr float kLeastWeight = 0.02f;

}  // namespace

Skinning::Skinning(Job& job, const Element& flesh, const Skeleton& skeleton) {
    for (const Element& element : flesh.children) {
        const std::string name = element.Require(job, "name");
        const int bone = skeleton.Find(name);
        if (bone == kNoBone) job.Fail(element.where, "the rig has no bone called " + name);
        bones.push_back({name, bone, static_cast<float>(element.Number(job, "side", 0)), element.Get("named") == "true",
                         Shape::Read(job, element)});
    }
}

std::array<Influence, 4> Skinning::At(const Vector3& point, float softness,
                                      const std::vector<std::string>& only) const {
    std::vector<std::pair<float, int>> nearest;
    for (const Flesh& flesh : bones) {
        const bool named = std::ranges::count(only, flesh.name) > 0;
        if (!named && (!only.empty() || flesh.onlyNamed)) continue;
        const float crossing = std::max(-flesh.side * point.x, 0.0f);
        nearest.emplace_back(flesh.shape.Distance(point) + kCrossingPenalty * crossing, flesh.bone);
    }
    std::ranges::sort(nearest);

    std::array<Influence, 4> influences{};
    float sum = 0;
    for (size_t i = 0; i < std::min(influences.size(), nearest.size()); ++i) {
        const float weight = std::exp((nearest[0].first - nearest[i].first) / softness) - kLeastWeight;
        if (weight <= 0) break;
        influences[i] = {nearest[i].second, weight};
        sum += weight;
    }
    for (Influence& influence : influences) influence.weight = sum > 0 ? influence.weight / sum : 0;
    return influences;
}

}  // namespace baker
