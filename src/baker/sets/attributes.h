#pragma once

#include "baker/markup/element.h"
#include "engine/foundation/math/vector.h"

/// Single-precision attributes. Like the element's own readers they fail the job, and return something harmless.
namespace baker {

inline constexpr float kRadiansPerDegree = orvandel::kPi / 180;

inline float ReadFloat(Job& job, const Element& element, std::string_view name, float fallback) {
    return static_cast<float>(element.Number(job, name, fallback));
}

inline orvandel::Vector2 ReadPair(Job& job, const Element& element, std::string_view name) {
    const std::vector<double> v = element.Numbers(job, name, 2);
    return {static_cast<float>(v[0]), static_cast<float>(v[1])};
}

inline orvandel::Vector3 ReadTriple(Job& job, const Element& element, std::string_view name) {
    const std::vector<double> v = element.Numbers(job, name, 3);
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

inline orvandel::Vector3 ReadTriple(Job& job, const Element& element, std::string_view name,
                                    const orvandel::Vector3& fallback) {
    return element.Find(name) ? ReadTriple(job, element, name) : fallback;
}

}  // namespace baker
