#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/math/vector.h"

/// A model of one square, two metres wide, that faces -Z. It has a material of its own.
struct GimgSquare {
    std::string name = "Wall";
    orvandel::Vector3 center{0, 0, 5};
    std::string texture = "red.TIMG";
    std::string materialType;
    std::string lightmap;

    bool interleaved = true;
    uint32_t materialOffset = 0;
    uint32_t primitiveType = 4;
    uint32_t primitiveCount = 2;
    uint32_t indexType = 3;
    std::vector<uint32_t> indices{0, 1, 2, 2, 1, 3};
};

/// Assembled by hand from docs/formats/gimg.md.
std::vector<uint8_t> GimgFile(const std::vector<GimgSquare>& squares);
