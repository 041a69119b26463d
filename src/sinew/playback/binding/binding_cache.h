#pragma once

#include <cstdint>
#include <set>

#include "sinew/playback/binding/binding_cache_counters.h"

namespace sinew {

/// Shares bindings by their ID and counts the references to each. One that nobody refers to is idle, and is kept only
/// while there are no more than `limit` bindings in all; each kind of binding names its own limit, which it owns. The
/// caller holds the PlaybackLock.
///
/// A Binding has the members ID (ordered by `<`), ReferenceCount, Older and Newer.
template <class Binding>
class BindingCache {
public:
    using ID = decltype(Binding::ID);

    /// `create` gives null on failure.
    BindingCache(Binding* (*create)(const ID&), void (*destroy)(Binding*), const int32_t& limit)
        : create(create), destroy(destroy), limit(limit) {}

    Binding* LookUp(const ID& id) {
        ++counters.AcquiredByID;
        if (const auto found = all.find(id); found != all.end()) {
            ++counters.Hits;
            return Retain(**found);
        }
        ++counters.Misses;
        Binding* binding = create(id);
        if (!binding) return nullptr;
        ++counters.Created;
        ++counters.Existing;
        all.insert(binding);
        MakeIdle(*binding);
        return Retain(*binding);
    }

    Binding* AddReference(Binding* binding) {
        ++counters.AcquiredByPointer;
        ++counters.Hits;
        return binding ? Retain(*binding) : nullptr;
    }

    void RemoveReference(Binding* binding) {
        ++counters.Released;
        if (!binding || --binding->ReferenceCount > 0) return;
        --counters.InUse;
        MakeIdle(*binding);
        // The newest goes first, so that what has been kept stays kept.
        for (; newestIdle && counters.Existing > limit; ++counters.Evicted) Free(*newestIdle);
    }

    /// The binding must be idle.
    void Free(Binding& binding) {
        all.erase(Find(binding));
        LeaveIdleList(binding);
        ++counters.Freed;
        --counters.Existing;
        destroy(&binding);
    }

    void FlushIdle() {
        ++counters.IdleFlushes;
        for (; oldestIdle; ++counters.FreedByIdleFlushes) Free(*oldestIdle);
    }

    void ChangeID(Binding& binding, const ID& id) {
        all.erase(Find(binding));
        binding.ID = id;
        all.insert(&binding);
    }

    // In order of ID; null past the end.
    Binding* First() const { return At(all.begin()); }
    Binding* FirstFrom(const ID& id) const { return At(all.lower_bound(id)); }
    Binding* Next(const Binding& binding) const { return At(std::next(Find(binding))); }

    Binding* OldestIdle() const { return oldestIdle; }
    const BindingCacheCounters& Counters() const { return counters; }

private:
    struct Order {
        using is_transparent = void;

        static const ID& Key(const ID& id) { return id; }
        static const ID& Key(const Binding* binding) { return binding->ID; }
        bool operator()(const auto& a, const auto& b) const { return Key(a) < Key(b); }
    };

    // Changing an ID can make two equal.
    using Set = std::multiset<Binding*, Order>;

    Binding* At(typename Set::const_iterator place) const { return place == all.end() ? nullptr : *place; }

    typename Set::const_iterator Find(const Binding& binding) const {
        auto place = all.lower_bound(binding.ID);
        while (*place != &binding) ++place;
        return place;
    }

    Binding* Retain(Binding& binding) {
        if (binding.ReferenceCount++ == 0) {
            LeaveIdleList(binding);
            ++counters.InUse;
        }
        return &binding;
    }

    void MakeIdle(Binding& binding) {
        binding.Older = newestIdle;
        binding.Newer = nullptr;
        (newestIdle ? newestIdle->Newer : oldestIdle) = &binding;
        newestIdle = &binding;
    }

    void LeaveIdleList(Binding& binding) {
        (binding.Older ? binding.Older->Newer : oldestIdle) = binding.Newer;
        (binding.Newer ? binding.Newer->Older : newestIdle) = binding.Older;
        binding.Older = binding.Newer = nullptr;
    }

    Binding* (*create)(const ID&);
    void (*destroy)(Binding*);
    const int32_t& limit;
    Set all;
    Binding* oldestIdle = nullptr;
    Binding* newestIdle = nullptr;
    BindingCacheCounters counters;
};

}  // namespace sinew
