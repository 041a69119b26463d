#include "sinew/playback/stat_hud.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <tuple>

#include "sinew/core/aggr_allocator.h"
#include "sinew/core/default_allocator.h"
#include "sinew/core/format.h"
#include "sinew/core/strings.h"
#include "sinew/mesh/model.h"
#include "sinew/playback/binding/animation_binding.h"
#include "sinew/playback/control/model_instance.h"
#include "sinew/playback/sampling/track_sampling.h"

namespace sinew {
namespace {

constexpr int32_t kDumpLines = 256;
constexpr int32_t kDumpLineSize = 256;
constexpr char kKindLetters[kStatCurveKindCount] = {'I', 'C', 'A'};

template <class Key, class Value, class Order = std::less<Key>>
using Map = std::map<Key, Value, Order, LibraryAllocator<std::pair<const Key, Value>>>;

void CountInstances(StatHUD& hud) {
    Map<const sinew_model*, int32_t> perModel;
    for (sinew_model_instance* instance = ModelInstancesBegin(); instance != ModelInstancesEnd();
         instance = GetNextModelInstance(instance)) {
        const auto [place, isNew] = perModel.try_emplace(instance->Model, 0);
        if (isNew) {
            ++hud.SourceModelCount;
            hud.MaxBonesPerModel = std::max(hud.MaxBonesPerModel, instance->BoneCount);
        }
        ++place->second;
        ++hud.InstanceCount;
        hud.BoneCount += instance->BoneCount;
        int32_t bindings = 0;
        for ([[maybe_unused]] const ControlBinding& binding : BindingsOf(*instance)) ++bindings;
        hud.MaxControlsPerInstance = std::max(hud.MaxControlsPerInstance, bindings);
    }
    for (const auto& [model, count] : perModel) hud.MaxInstancesPerModel = std::max(hud.MaxInstancesPerModel, count);
}

void CountControls(StatHUD& hud) {
    if (ControlsBegin() != ControlsEnd()) {
        hud.MinClock = hud.MinCompletionClock = FLT_MAX;
        hud.MaxClock = hud.MaxCompletionClock = -FLT_MAX;
    }
    for (sinew_control* control = ControlsBegin(); control != ControlsEnd(); control = GetNextControl(control)) {
        ++hud.ControlCount;
        hud.ActiveControlCount += GetControlActive(*control);
        if (ControlIsActiveAndWeighted(*control)) {
            ++hud.ActiveWeightedControlCount;
            hud.ZeroEffectiveWeightCount += GetControlEffectiveWeight(*control) == 0;
        }
        hud.MinClock = std::min(hud.MinClock, control->Clock);
        hud.MaxClock = std::max(hud.MaxClock, control->Clock);
        if (GetControlFinishCheck(*control)) {
            ++hud.CompletableControlCount;
            hud.MinCompletionClock = std::min(hud.MinCompletionClock, control->FinishClock);
            hud.MaxCompletionClock = std::max(hud.MaxCompletionClock, control->FinishClock);
        }
        hud.CompletedControlCount += ControlHasFinished(*control);
        hud.UnusedControlCount += ControlIsUnused(*control);
    }
}

void CountBindings(StatHUD& hud) {
    const BindingCacheCounters c = ReadAnimationBindingCounters();
    std::tie(hud.BindingsCreated, hud.BindingsDestroyed, hud.AcquiredDirectly, hud.AcquiredIndirectly, hud.Released,
             hud.CurrentBindings, hud.UsedBindings, hud.CacheHits, hud.CacheMisses, hud.Flushes, hud.FlushFrees,
             hud.Overflows) =
        std::tuple(c.Created, c.Freed, c.AcquiredByPointer, c.AcquiredByID, c.Released, c.Existing, c.InUse, c.Hits,
                   c.Misses, c.IdleFlushes, c.FreedByIdleFlushes, c.Evicted);
    for (AnimationBinding* binding = FirstAnimationBinding(); binding; binding = NextAnimationBinding(binding)) {
        const int32_t retargeted = binding->Retargeter != nullptr;
        for (const TrackBinding& track : binding->TrackBindings) {
            if (!track.Track) continue;
            ++hud.TrackBindingKinds[GetCurveKind(track.Track->PositionCurve)][GetCurveKind(
                track.Track->OrientationCurve)][GetCurveKind(track.Track->ScaleShearCurve)][retargeted];
            ++hud.TrackBindingCount;
        }
    }
}

struct SiteKey {
    const char* file;
    int32_t line;

    bool operator<(const SiteKey& other) const {
        const int32_t byFile = StringDifference(file, other.file);
        return byFile != 0 ? byFile < 0 : line < other.line;
    }
};

/// The live blocks as they stand, copied under the allocator's lock, which nothing may allocate under. Leaves out the
/// block that holds the copy.
Vector<sinew_allocation_information> CopyAllocations() {
    for (;;) {
        size_t count = 0;
        AcquireMemorySpinlock();
        for (auto* header = AllocationsBegin(); header != AllocationsEnd(); header = NextAllocation(header)) ++count;
        ReleaseMemorySpinlock();

        // Room for what other threads may allocate meanwhile.
        Vector<sinew_allocation_information> blocks(count + 64);
        size_t copied = 0;
        bool overflowed = false;
        AcquireMemorySpinlock();
        for (auto* header = AllocationsBegin(); header != AllocationsEnd(); header = NextAllocation(header)) {
            if (GetBlockFromHeader(header) == blocks.data()) continue;
            if (copied == blocks.size()) {
                overflowed = true;
                break;
            }
            GetAllocationInformation(header, blocks[copied++]);
        }
        ReleaseMemorySpinlock();
        if (!overflowed) {
            blocks.resize(copied);
            return blocks;
        }
    }
}

Vector<StatHUDAllocationSite> GroupAllocations(StatHUD& hud) {
    Map<SiteKey, StatHUDAllocationSite> bySite;
    for (const sinew_allocation_information& block : CopyAllocations()) {
        StatHUDAllocationSite& site = bySite[{block.SourceFileName, block.SourceLine}];
        site.SourceFile = block.SourceFileName;
        site.Line = block.SourceLine;
        ++site.Count;
        site.RequestedBytes += static_cast<int32_t>(block.RequestedSize);
        site.TotalBytes += static_cast<int32_t>(block.ActualSize);
        ++hud.AllocationCount;
        hud.RequestedBytes += static_cast<int32_t>(block.RequestedSize);
        hud.TotalBytes += static_cast<int32_t>(block.ActualSize);
    }
    Vector<StatHUDAllocationSite> sites;
    sites.reserve(bySite.size());
    for (const auto& [key, site] : bySite) sites.push_back(site);
    std::stable_sort(sites.begin(), sites.end(),
                     [](const auto& a, const auto& b) { return a.TotalBytes > b.TotalBytes; });
    return sites;
}

/// Writes one line while there is room for it and the null after it.
struct LineWriter {
    char** lines;
    char* text;
    int32_t count = 0;

    template <class... Args>
    void operator()(const char* format, Args... args) {
        if (count == kDumpLines - 1) return;
        char* line = text + ptrdiff_t{kDumpLineSize} * count;
        FormatStringIntoBuffer(kDumpLineSize, line, format, args...);
        lines[count++] = line;
    }
};

}  // namespace

StatHUD* CaptureStatHUD(int32_t callerValue) {
    StatHUD counts = {.CallerValue = callerValue};
    CountInstances(counts);
    CountControls(counts);
    CountBindings(counts);
    const Vector<StatHUDAllocationSite> sites = GroupAllocations(counts);

    AggrAllocator aggr;
    StatHUD* hud;
    AggrAllocOffsetArrayPtr(aggr, AggrAllocPtr(aggr, hud), &StatHUD::AllocationSiteCount, &StatHUD::AllocationSites,
                            static_cast<int32_t>(sites.size()));
    if (!EndAggrAlloc(aggr)) return nullptr;
    StatHUDAllocationSite* array = hud->AllocationSites;
    *hud = counts;
    hud->AllocationSiteCount = static_cast<int32_t>(sites.size());
    hud->AllocationSites = array;
    std::copy(sites.begin(), sites.end(), array);
    return hud;
}

void FreeStatHUD(StatHUD* hud) {
    FreeMemoryBlock(hud);
}

char** DumpStatHUD(const StatHUD* hud) {
    if (!RequireNotNull(hud, LogOrigin::Memory, "StatHUD")) return nullptr;
    AggrAllocator aggr;
    char** lines;
    char* text;
    AggrAllocPtr(aggr, lines, kDumpLines);
    AggrAllocPtr(aggr, text, ptrdiff_t{kDumpLines} * kDumpLineSize);
    if (!EndAggrAlloc(aggr)) return nullptr;

    LineWriter write{lines, text};
    const StatHUD& h = *hud;
    write("Model Instances:");
    write("  Total instances: %d   Bones: %d   Source models: %d", h.InstanceCount, h.BoneCount, h.SourceModelCount);
    write("  Max instances/m: %d   Max bones/m: %d   Max controls/i: %d", h.MaxInstancesPerModel, h.MaxBonesPerModel,
          h.MaxControlsPerInstance);

    write("Controls:");
    write("  Total controls: %d   Active: %d   A/Weighted: %d", h.ControlCount, h.ActiveControlCount,
          h.ActiveWeightedControlCount);
    write("  Completable: %d   Completed: %d   Unused: %d", h.CompletableControlCount, h.CompletedControlCount,
          h.UnusedControlCount);
    write("  Clock range: %fs - %fs", double{h.MinClock}, double{h.MaxClock});
    if (h.MaxCompletionClock == h.MinCompletionClock) {
        write("  Completion range: (none)");
    } else if (h.MaxCompletionClock == FLT_MAX) {
        write("  Completion range: %fs - Infinity", double{h.MinCompletionClock});
    } else {
        write("  Completion range: %fs - %fs", double{h.MinCompletionClock}, double{h.MaxCompletionClock});
    }

    write("Animation binding cache:");
    write("  Bindings created: %d   Destroyed: %d", h.BindingsCreated, h.BindingsDestroyed);
    write("  Acquire direct: %d   Indirect: %d   Released: %d", h.AcquiredDirectly, h.AcquiredIndirectly, h.Released);
    write("  Current bindings: %d   Used: %d", h.CurrentBindings, h.UsedBindings);
    write("  Cache hits: %d   Misses: %d", h.CacheHits, h.CacheMisses);
    write("  Flushes: %d   Flush frees: %d   Overflows: %d", h.Flushes, h.FlushFrees, h.Overflows);

    for (int32_t p = 0; p < kStatCurveKindCount; ++p) {
        for (int32_t o = 0; o < kStatCurveKindCount; ++o) {
            for (int32_t s = 0; s < kStatCurveKindCount; ++s) {
                const int32_t plain = h.TrackBindingKinds[p][o][s][0], retargeted = h.TrackBindingKinds[p][o][s][1];
                const int32_t sum = plain + retargeted;
                if (sum == 0) continue;
                write("  (%d%%) %c%c%c bindings: %4d + %4dr = %4d", sum * 100 / h.TrackBindingCount,
                      int32_t{kKindLetters[p]}, int32_t{kKindLetters[o]}, int32_t{kKindLetters[s]}, plain, retargeted,
                      sum);
            }
        }
    }

    write("Allocations: %d (%dk / %dk)", h.AllocationCount, h.RequestedBytes / 1024, h.TotalBytes / 1024);
    for (int32_t i = 0; i < h.AllocationSiteCount; ++i) {
        const StatHUDAllocationSite& site = h.AllocationSites[i];
        if (site.TotalBytes == 0) continue;
        const auto percent = static_cast<int32_t>(std::lround(float(site.TotalBytes) / float(h.TotalBytes) * 100.0f));
        write("  %2d%% %s(%d): %d (%dk / %dk)", percent, FindLastSlash(site.SourceFile), site.Line, site.Count,
              site.RequestedBytes / 1024, site.TotalBytes / 1024);
    }
    lines[write.count] = nullptr;
    return lines;
}

void FreeStatHUDDump(char** lines) {
    FreeMemoryBlock(lines);
}

}  // namespace sinew
