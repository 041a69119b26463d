#include "game/stage/audience/audience.h"

#include <algorithm>

#include "engine/foundation/random.h"
#include "engine/render/cameras/camera.h"
#include "engine/render/render_engine.h"
#include "game/stage/audience/audience_manager.h"
#include "game/stage/level/elements/layout_mesh.h"
#include "game/stage/models/sinew_resource_manager.h"

namespace tavrolo {

Audience::Audience() {
    AudienceManager::Instance().Add(this);
}

Audience::Audience(const Audience& other)
    : GameElement(other),
      isPreGameAudience(other.isPreGameAudience),
      state(other.state),
      layoutFilename(other.layoutFilename),
      skeletonFilename(other.skeletonFilename),
      baseColor(other.baseColor) {}

Audience::~Audience() {
    if (AudienceManager* manager = AudienceManager::Existing()) manager->Remove(this);
}

void Audience::Serialize(Serializer& serializer) {
    serializer.Field("IsPreGameAudience", isPreGameAudience);
    serializer.Field("LayoutFilename", layoutFilename);
    serializer.Field("SkeletonFilename", skeletonFilename);
    serializer.Field("BaseColor", baseColor);
    variations.resize(serializer.Count("VariationsCount", variations.size()));
    for (size_t i = 0; i < variations.size(); ++i) {
        const Serializer::Group group(serializer, String::CreateFormatted("Variations%02zu", i));
        variations[i].Serialize(serializer);
    }
    if (!serializer.IsReading()) return;

    LoadSkeleton();
    LoadLayout();
    PickVariations();
}

void Audience::Update(float dt) {
    for (AudienceInstance& variation : variations) variation.Update(dt);
}

void Audience::PrepareInstances(const Ref<Texture>& lightmap) {
    for (AudienceInstance& variation : variations) variation.SetLightTexture(lightmap);
}

void Audience::Render(RendererInterface& /*renderer*/) {
    const Camera* camera = RenderEngine::Instance().GetCamera();
    if (!camera || variations.empty()) return;

    const Frustum frustum = camera->GetFrustum();
    for (const AudienceSeat& seat : seats) {
        AudienceInstance& variation = variations[seat.variation];
        AnimatedModel* model = variation.GetModel();
        if (!model) continue;
        const BoundingBox bounds = model->boundingBox.Transform(seat.transform.GetMatrix());
        if (frustum.ClassifyBox(bounds) == Containment::Outside) continue;

        variation.SelectTexture(seat.textureIndex);
        model->transform = seat.transform;
        model->Submit();
    }
}

void Audience::LoadSkeleton() {
    if (skeletonFilename.empty()) return;
    const ModelData skeleton = SinewResourceManager::Instance().LoadModel(skeletonFilename);
    if (!skeleton) return;

    for (AudienceInstance& variation : variations) {
        variation.Load(skeleton);
        variation.SetColor(baseColor);
    }
}

void Audience::LoadLayout() {
    if (layoutFilename.empty()) return;
    seats.clear();
    for (const LayoutTriangle& triangle : LoadLayoutTriangles(layoutFilename)) {
        const float yaw = std::atan2(-triangle.center.x, -triangle.center.z);
        seats.push_back({Transform(triangle.center, Quaternion(kAxisY, yaw))});
    }
}

void Audience::PickVariations() {
    // Each pick draws once, even from a range of one, so that what is drawn after the crowd does not depend on it.
    for (AudienceSeat& seat : seats) {
        seat.variation = RandomGenerator::NextIntRange(0, std::max(static_cast<int>(variations.size()), 1));
        if (seat.variation >= static_cast<int>(variations.size())) continue;
        seat.textureIndex = RandomGenerator::NextIntRange(0, std::max(variations[seat.variation].GetTextureCount(), 1));
    }
}

}  // namespace tavrolo
