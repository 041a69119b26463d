#pragma once

#include <cstdint>
#include <vector>

#include "engine/foundation/singleton.h"
#include "engine/render/render_object.h"
#include "game/services/engine_names.h"

namespace tavrolo {

class Audience;
class LevelShow;

/// Drives every live audience, and owns none. For one thread at a time: the loader while a level loads, the main
/// thread after that.
class AudienceManager : public Singleton<AudienceManager>, public RenderObject {
public:
    void Add(Audience* audience) { audiences.push_back(audience); }
    void Remove(const Audience* audience) { std::erase(audiences, audience); }

    void SetState(uint32_t state);

    /// For the dance state's `Init` and `Exit`: the audiences come and go with the level, so there is nothing to do.
    void StateInitHook() {}
    void StateExitHook() {}

    /// Each frame, in this order; `Submit` leads to `Render`, and wants the scene's camera pushed.
    void Update(float dt);
    void PrepareInstances(const LevelShow& show);
    void Render(RendererInterface& renderer) override;

private:
    std::vector<Audience*> audiences;
};

}  // namespace tavrolo
