// Sinew files as the dancers use them: loaded and checked, every model instantiated, then posed by every animation of
// the file and by a sound one, and skinned, frame by frame. The file's meshes are also bound to a sound skeleton from
// another file, as clothes are to a dancer, and skinned as it moves.

#include "fuzz/fuzz_engine.h"
#include "fuzz/fuzz_support.h"
#include "game/stage/models/animated_model.h"
#include "game/stage/models/puppet.h"
#include "game/stage/models/sinew_resource_manager.h"

namespace {

using namespace tavrolo;

void Play(const ModelData& model, const AnimationData& animation) {
    const auto animated = model.InstantiateAnimated();
    if (animation) animated->AddControl(animation)->SetLoopCount(2);
    for (const float dt : {0.0f, 0.25f, 0.5f, 1e-3f, 3.0f}) {
        animated->Advance(dt);
        animated->UpdateBoundingBox();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::StartEngine();
        const auto slide = puppet::SlideFile({4, 0, 0});
        fuzz::WriteFile("slide.snw", slide);
        const auto model = puppet::ModelFile({{{0, 1, 0}, 0.5f}, {{1, 1, 0}, 0.1f, puppet::Hand, "m", true}});
        fuzz::WriteFile("puppet.snw", model);
        return true;
    }();
    (void)ready;

    fuzz::WriteFile("fuzz.snw", {data, size});
    SinewResourceManager& resources = SinewResourceManager::Instance();
    const Ref<SinewFile> file = resources.LoadFile("fuzz.snw");
    if (!file) return 0;
    const Ref<SinewFile> puppet = resources.LoadFile("puppet.snw");
    const AnimationData slide = resources.LoadAnimation("slide.snw");

    for (int m = 0; m < file->GetModelCount(); ++m) {
        const ModelData model = file->GetModelData(m);
        Play(model, slide);
        for (int a = 0; a < file->GetAnimationCount(); ++a) Play(model, file->GetAnimationData(a));
    }
    for (int a = 0; a < file->GetAnimationCount(); ++a) Play(puppet->GetModelData(0), file->GetAnimationData(a));

    const auto dancer = puppet->GetModelData(0).InstantiateAnimated();
    dancer->AddControl(slide)->SetLoopCount(2);
    for (int m = 0; m < file->GetMeshCount(); ++m) {
        if (const MeshData mesh = file->GetMeshData(m)) dancer->AddMesh(mesh.Instantiate(), mesh);
    }
    dancer->Deform(*dancer->GetWorldPose());
    for (const float dt : {0.0f, 0.5f, 1e-3f, 3.0f}) dancer->Advance(dt);
    return 0;
}
