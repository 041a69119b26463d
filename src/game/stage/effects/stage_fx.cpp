#include "game/stage/effects/stage_fx.h"

#include "engine/render/render_engine.h"

namespace tavrolo {

float StageFx::GetSortKey() const {
    return DepthOf(transform.GetTranslation());
}

float StageFx::DepthOf(const Vector3& point) {
    return RenderEngine::Instance().GetView().TransformPoint(point).z;
}

}  // namespace tavrolo
