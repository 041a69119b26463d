#pragma once

#include "engine/foundation/math/transform.h"
#include "game/services/engine_names.h"
#include "game/stage/models/sinew_fwd.h"

/// The one place that knows that Sinew's matrices are the transpose of the engine's, and its quaternions end in w.
namespace tavrolo {

/// Shear is lost.
Transform SinewTransformToEngine(const sinew::sinew_transform& transform);
/// All three parts are flagged, whatever their values.
void EngineTransformToSinew(const Transform& transform, sinew::sinew_transform& result);

Matrix4x4 SinewMatrixToEngine(const float* matrix4x4);
void EngineMatrixToSinew(const Matrix4x4& matrix, float* result4x4);

Matrix4x4 SinewTransformToMatrix(const sinew::sinew_transform& transform);

}  // namespace tavrolo
