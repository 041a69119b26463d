#include "game/stage/characters/customization_manager.h"

#include <chrono>
#include <functional>

#include "engine/foundation/log.h"
#include "engine/foundation/worker_thread.h"
#include "game/stage/characters/customization_load_task.h"
#include "game/stage/models/sinew_resource_manager.h"

namespace tavrolo {

CustomizationManager::CustomizationManager() = default;

CustomizationManager::~CustomizationManager() {
    StopWorker();
}

void CustomizationManager::Init() {
    constexpr int kBelowNormalPriority = -1;
    constexpr std::size_t kStackBytes = 65536;
    Wardrobe::Instance().Init();
    worker = std::make_unique<WorkerThread>(kBelowNormalPriority, kStackBytes, "CustomizationManager");
}

bool CustomizationManager::LoadSkeletons() {
    // Without its wardrobe the game still plays, with bare dancers.
    if (!Wardrobe::Instance().Load()) DebugPrint("Could not load the cast 'Customization'");

    SinewResourceManager& resources = SinewResourceManager::Instance();
    const ModelData female = resources.LoadModel("[CP]/Characters/meshes/femaleSkeleton.snw");
    const ModelData male = resources.LoadModel("[CP]/Characters/meshes/maleSkeleton.snw");
    skeletons = {female, male, male};
    return female && male;
}

void CustomizationManager::Deinit() {
    StopWorker();
    skeletons = {};
    Wardrobe::Instance().Deinit();
}

void CustomizationManager::StopWorker() {
    CancelLoad();
    worker.reset();
    runningTask.reset();
}

void CustomizationManager::Update(float /*dt*/) {
    if (!worker) return;
    if (!worker->IsDone()) {
        // The worker has a low priority, and on a busy machine this is its turn.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }

    const std::lock_guard lock(mutex);
    if (runningTask) runningTask->HandOver();
    runningTask = std::move(pendingTask);
    if (!runningTask) return;
    job = std::bind_front(&CustomizationLoadTask::Run, runningTask.get());
    worker->StartJob(job);
}

void CustomizationManager::StartLoad(Character& character, const CustomizationOptions& options, bool wait) {
    CancelLoad();
    auto task = std::make_unique<CustomizationLoadTask>(character, options);
    if (wait) {
        // This thread has nothing else to do, and so depends on no other: the game can quit while it loads.
        task->Run();
        task->HandOver();
    } else {
        const std::lock_guard lock(mutex);
        pendingTask = std::move(task);
    }
}

void CustomizationManager::CancelLoad() {
    const std::lock_guard lock(mutex);
    if (runningTask) runningTask->Cancel();
    pendingTask.reset();
}

void CustomizationManager::CancelLoadOf(const Character& character) {
    const std::lock_guard lock(mutex);
    if (runningTask && runningTask->IsFor(character)) runningTask->Cancel();
    if (pendingTask && pendingTask->IsFor(character)) pendingTask.reset();
}

bool CustomizationManager::IsLoadPending() const {
    const std::lock_guard lock(mutex);
    return runningTask || pendingTask;
}

const ModelData& CustomizationManager::GetSkeleton(Gender gender) const {
    return skeletons[IsGender(gender) ? static_cast<size_t>(gender) : 0];
}

}  // namespace tavrolo
