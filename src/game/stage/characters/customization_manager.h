#pragma once

#include <array>
#include <memory>
#include <mutex>

#include "engine/foundation/delegate.h"
#include "engine/foundation/singleton.h"
#include "game/services/wardrobe/wardrobe.h"
#include "game/stage/models/model_data.h"

namespace orvandel {
class WorkerThread;
}

namespace tavrolo {

class Character;
class CustomizationLoadTask;
class CustomizationOptions;

/// Dresses characters without holding up the frame. A worker reads and builds the pieces but never touches the
/// character: the thread that owns it puts them on, all at once. Only the newest request is carried out.
class CustomizationManager : public Singleton<CustomizationManager> {
public:
    CustomizationManager();
    ~CustomizationManager();

    void Init();
    /// What start-up calls on the main thread, before its job runs: the settings and configs take their places in
    /// their cast with their defaults, and `LoadSkeletons` fills them once the job has mounted the data file.
    void LoadSettings() { Init(); }
    /// Loads the wardrobe too, which is reported and left empty when it is missing. False, with a report, when a
    /// skeleton is missing: the game goes on, but a dancer of that gender is not built.
    bool LoadSkeletons();
    void Deinit();

    /// Once a frame: finishes the load that is ready and starts the next. While the worker is busy it costs a
    /// millisecond.
    void Update(float dt);

    /// With `wait`, the calling thread, which must own the character, does the work itself.
    void StartLoad(Character& character, const CustomizationOptions& options, bool wait);
    void CancelLoad();
    void CancelLoadOf(const Character& character);
    /// True from a `StartLoad` that does not wait until the `Update` that retires it.
    bool IsLoadPending() const;

    /// Empty before `LoadSkeletons`. A gender that does not exist stands for the first.
    const ModelData& GetSkeleton(Gender gender) const;
    CustomizationConfig& GetConfig(Gender gender, Slot slot) { return Wardrobe::Instance().GetConfig(gender, slot); }
    const CustomizationSettings& GetSettings() const { return Wardrobe::Instance().GetSettings(); }

private:
    void StopWorker();

    std::array<ModelData, kGenders.size()> skeletons;
    /// Guards the two tasks.
    mutable std::mutex mutex;
    std::unique_ptr<CustomizationLoadTask> runningTask;
    std::unique_ptr<CustomizationLoadTask> pendingTask;
    /// The running task's `Run`, for the worker.
    Delegate<void> job;
    std::unique_ptr<WorkerThread> worker;
};

}  // namespace tavrolo
