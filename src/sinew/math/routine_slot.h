#pragma once

/// A process-wide pointer to the routine that does one job, filled on first use with the fastest routine that the
/// processor runs. Every slot starts at a stub that installs its whole family and then calls what now fills it, so a
/// caller never needs to install anything first. Installers write the same routines whichever thread runs them.

#include <atomic>

namespace sinew {

template <class Routine>
class RoutineSlot {
public:
    constexpr explicit RoutineSlot(Routine first) : routine(first) {}
    RoutineSlot(const RoutineSlot&) = delete;
    RoutineSlot& operator=(const RoutineSlot&) = delete;

    Routine Get() const { return routine.load(std::memory_order_relaxed); }
    void Set(Routine next) { routine.store(next, std::memory_order_relaxed); }

private:
    std::atomic<Routine> routine;
};

template <class Routine>
struct FirstUse;

/// `FirstUse<R>::Stub<slot, install>` is the routine that a slot starts with.
template <class... Args>
struct FirstUse<void (*)(Args...)> {
    template <const RoutineSlot<void (*)(Args...)>& slot, void (*install)()>
    static void Stub(Args... args) {
        install();
        slot.Get()(args...);
    }
};

}  // namespace sinew

/// Defines the slot `name` for routines of type `Routine`, starting at the stub that runs `install` on first use.
#define SINEW_ROUTINE_SLOT(Routine, name, install)      \
    constinit ::sinew::RoutineSlot<Routine> name {      \
        ::sinew::FirstUse<Routine>::Stub<name, install> \
    }
