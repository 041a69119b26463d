#pragma once

/// A snapshot of the library's run-time state, for an on-screen display or a log: model instances and their models,
/// controls and their clocks, the animation-binding cache, the kinds of curve that bound tracks play, and every live
/// allocation of the default allocator grouped by the place in the source that made it. The capture and its text are
/// each one block, which the caller frees with the matching call. Both give null when memory runs out.
///
/// The capture reads the library's global lists without taking their locks: take it on the thread that runs the
/// animation system.

#include <cstdint>

namespace sinew {

/// Kinds of curve in the track classification.
inline constexpr int32_t kStatCurveKindCount = 3;  // Identity, constant, animated.

struct StatHUDAllocationSite {
    const char* SourceFile;
    int32_t Line;
    int32_t Count;
    int32_t RequestedBytes;
    int32_t TotalBytes;  // With the allocator's bookkeeping.
};

struct StatHUD {
    int32_t CallerValue;

    int32_t InstanceCount;
    int32_t BoneCount;  // Over all instances.
    int32_t SourceModelCount;
    int32_t MaxInstancesPerModel;
    int32_t MaxBonesPerModel;
    int32_t MaxControlsPerInstance;

    int32_t ControlCount;
    int32_t ActiveControlCount;
    int32_t ActiveWeightedControlCount;
    int32_t ZeroEffectiveWeightCount;  // Of the active, weighted ones.
    int32_t CompletableControlCount;
    int32_t CompletedControlCount;
    int32_t UnusedControlCount;
    float MinClock;
    float MaxClock;
    float MinCompletionClock;
    float MaxCompletionClock;

    int32_t BindingsCreated;
    int32_t BindingsDestroyed;
    int32_t AcquiredDirectly;
    int32_t AcquiredIndirectly;
    int32_t Released;
    int32_t CurrentBindings;
    int32_t UsedBindings;
    int32_t CacheHits;
    int32_t CacheMisses;
    int32_t Flushes;
    int32_t FlushFrees;
    int32_t Overflows;

    int32_t TrackBindingCount;
    /// [position kind][orientation kind][scale/shear kind][retargeted].
    int32_t TrackBindingKinds[kStatCurveKindCount][kStatCurveKindCount][kStatCurveKindCount][2];

    int32_t AllocationCount;
    int32_t RequestedBytes;
    int32_t TotalBytes;

    int32_t AllocationSiteCount;
    StatHUDAllocationSite* AllocationSites;  // Largest total first.
};

StatHUD* CaptureStatHUD(int32_t callerValue);
void FreeStatHUD(StatHUD* hud);

/// At most 255 lines, then a null.
char** DumpStatHUD(const StatHUD* hud);
void FreeStatHUDDump(char** lines);

}  // namespace sinew
