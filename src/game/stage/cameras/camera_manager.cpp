#include "game/stage/cameras/camera_manager.h"

#include <algorithm>

#include "engine/foundation/log.h"
#include "game/stage/cameras/camera_element.h"

namespace tavrolo {

void CameraManager::UnregisterCamera(const CameraElement* camera) {
    if (const auto found = std::ranges::find(cameras, camera); found != cameras.end()) cameras.erase(found);
}

CameraElement* CameraManager::FindCamera(std::string_view name) const {
    for (CameraElement* camera : cameras) {
        if (camera->GetName() == name) return camera;
    }
    LoadStepHook("Trying to get camera %s, but not existing in CameraManager\n", String(name).CStr());
    return nullptr;
}

void CameraManager::Render(RendererInterface& /*renderer*/) {
    for (CameraElement* camera : cameras) camera->Submit();
}

}  // namespace tavrolo
