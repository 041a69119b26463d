#include "game/stage/audience/audience_manager.h"

#include "game/stage/audience/audience.h"
#include "game/stage/level/level_show.h"

namespace tavrolo {

void AudienceManager::SetState(uint32_t state) {
    for (Audience* audience : audiences) audience->state = state;
}

void AudienceManager::Update(float dt) {
    for (Audience* audience : audiences) audience->Update(dt);
}

void AudienceManager::PrepareInstances(const LevelShow& show) {
    for (Audience* audience : audiences) audience->PrepareInstances(show.GetAudienceLightmap());
}

void AudienceManager::Render(RendererInterface& /*renderer*/) {
    for (Audience* audience : audiences) audience->Submit();
}

}  // namespace tavrolo
