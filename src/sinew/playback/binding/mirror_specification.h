#pragma once

/// Reflects poses across a plane through the model, so that each bone takes the mirrored motion of its partner on the
/// other side. A specification is made once for a skeleton, as one block that the caller frees. A bad argument is
/// logged and changes nothing.

#include <cstdint>

#include "sinew/math/transform.h"

namespace sinew {

struct sinew_skeleton;

/// The coordinate that is negated. Only a bone's own frame is ever flipped in all three.
enum MirrorAxis : uint8_t { MirrorXAxis, MirrorYAxis, MirrorZAxis, MirrorAllAxes };

struct MirrorSpecification {
    MirrorAxis MirrorAround;
    int32_t RemapCount;
    uint16_t* Remaps;      // Each bone's partner: itself for one on the plane.
    MirrorAxis* FlipAxes;  // What makes each bone's reflected frame right-handed again.
};

/// Writes the name of a bone's partner, or gives false.
using MirrorNameCallback = bool (*)(const char* boneName, char* partnerName, int32_t bufferSize, void* userData);

/// Every bone starts as its own partner.
MirrorSpecification* NewMirrorSpecification(int32_t boneCount, MirrorAxis mirrorAround);
void FreeMirrorSpecification(MirrorSpecification* specification);

/// False when some bone has no partner.
bool BuildMirroringIndices(MirrorSpecification* specification, const sinew_skeleton* skeleton,
                           MirrorNameCallback nameCallback, void* userData);

/// In place. Strides are in bytes.
void MirrorLocalTransforms(const MirrorSpecification* specification, int32_t transformStride,
                           sinew_transform* transforms, int32_t parentStride, const int32_t* sourceParents,
                           int32_t transformCount);

}  // namespace sinew
