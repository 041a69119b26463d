#include "engine/foundation/math/transform.h"

namespace orvandel {

void Transform::RebuildMatrix() const {
    const Matrix3x3 turn = rotation.ToMatrix();
    matrix = {{turn.Row(0).Scaled(scale), turn.Row(1).Scaled(scale), turn.Row(2).Scaled(scale)}, translation};
    dirty = false;
}

}  // namespace orvandel
