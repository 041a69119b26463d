#pragma once

#include "sinew/sinew.h"

namespace sinew {

/// The library tests' model: three bones, "root", "mid" and "tip", each one unit above the last, at rest unrotated.
struct TubeModel {
    TubeModel() {
        const char* names[] = {"root", "mid", "tip"};
        for (int i = 0; i < 3; ++i) {
            bones[i] = {names[i], i - 1, kIdentityTransform};
            bones[i].Transform.Flags = HasPosition;
            bones[i].Transform.Position[1] = i > 0;
            MatrixCopy4x4(bones[i].InverseWorldTransform, kIdentity4x4);
            bones[i].InverseWorldTransform[13] = static_cast<float>(-i);
        }
    }
    TubeModel(const TubeModel&) = delete;
    TubeModel& operator=(const TubeModel&) = delete;

    sinew_bone bones[3];
    sinew_skeleton skeleton = {"tube", {3, bones}};
    sinew_model model = {"tube", &skeleton, kIdentityTransform};
};

}  // namespace sinew
