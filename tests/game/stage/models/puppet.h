#pragma once

#include <cstdint>
#include <vector>

#include "engine/foundation/math/vector.h"

/// The bytes of .snw files for a figure made of balls. Its bones are "root", "bjCOG" a metre above that, and
/// "bjRightForeArm" and "bjRightHand" half a metre and a metre along +X from there.
namespace puppet {

enum Bone : uint8_t { Root, Cog, ForeArm, Hand };

struct Ball {
    orvandel::Vector3 centre;
    float radius = 0;
    Bone bone = Cog;
    const char* material = "cloth_m";
    /// A rigid mesh is bound to its own bone only.
    bool rigid = false;
    const char* mesh = "ball";
};

/// A model with one mesh for each ball. Each material names the diffuse map "Art\\plain.timg".
std::vector<uint8_t> ModelFile(const std::vector<Ball>& balls);

/// Two seconds in which "bjCOG" moves evenly by `travel`.
std::vector<uint8_t> SlideFile(const orvandel::Vector3& travel);

/// Blend graphs of one blend node each.
std::vector<uint8_t> GraphFile(int graphCount);

}  // namespace puppet
