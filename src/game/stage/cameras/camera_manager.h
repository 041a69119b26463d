#pragma once

#include <string_view>
#include <vector>

#include "engine/foundation/singleton.h"
#include "engine/render/render_object.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class CameraElement;

/// Knows every live camera element, and owns none. The elements move themselves, so the dance's per-frame update and
/// its hooks on entering and leaving find nothing to do here. For one thread at a time: the loader while a level loads,
/// the main thread after that.
class CameraManager : public Singleton<CameraManager>, public RenderObject {
public:
    void RegisterCamera(CameraElement* camera) { cameras.push_back(camera); }
    /// The first registration of the element goes, the others keep their order.
    void UnregisterCamera(const CameraElement* camera);

    void Update(float) {}
    void StateInitHook() {}
    void StateStartHook() {}
    void StateExitHook() {}
    void StateUnloadHook() {}

    /// The first of exactly this name, or null.
    CameraElement* FindCamera(std::string_view name) const;
    const std::vector<CameraElement*>& GetCameras() const { return cameras; }

    void Render(RendererInterface& renderer) override;

private:
    std::vector<CameraElement*> cameras;
};

}  // namespace tavrolo
