#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/foundation/singleton.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The samples, or the streams, that an operation on all of them reaches. It owns none. Locked, because states load
/// their sounds on the loader thread.
template <class Source>
class AudioRoster : public Singleton<AudioRoster<Source>> {
public:
    static void Enter(Source& source) {
        AudioRoster& roster = AudioRoster::Instance();
        const std::lock_guard lock(roster.mutex);
        if (std::ranges::count(roster.sources, &source) == 0) roster.sources.push_back(&source);
    }

    static void Leave(Source& source) {
        AudioRoster* roster = AudioRoster::Existing();
        if (!roster) return;
        const std::lock_guard lock(roster->mutex);
        std::erase(roster->sources, &source);
    }

    /// `visit` must not make a source enter or leave.
    template <class Visit>
    static void ForEach(Visit visit) {
        AudioRoster& roster = AudioRoster::Instance();
        const std::lock_guard lock(roster.mutex);
        for (Source* source : roster.sources) visit(*source);
    }

private:
    std::mutex mutex;
    std::vector<Source*> sources;
};

}  // namespace tavrolo
