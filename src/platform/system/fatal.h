#pragma once

#include <system_error>
#include <thread>
#include <utility>

/// The two ways in which the process ends on its own: a fatal error, which explains itself and exits with
/// `kFatalErrorExitCode`, and exhausted memory, which says "out of memory" and exits with 1. Neither runs destructors,
/// since other threads may still be using what they would destroy, and neither allocates.
namespace platform {

inline constexpr int kFatalErrorExitCode = 226;
inline constexpr int kOutOfMemoryExitCode = 1;

/// Prints the message on standard error, shows it in a box when that is enabled, and exits.
[[noreturn]] void EndWithFatalError(const char* message);

/// The box waits for a click, so unattended runs switch it off.
void SetFatalErrorBoxEnabled(bool enabled);

[[noreturn]] void EndOutOfMemory();

/// Makes every failed `new`, the standard containers' included, end the process as `EndOutOfMemory` does, in place
/// of throwing. Call it first thing in `main`.
void InstallOutOfMemoryHandler();

/// The system refuses a thread when the address space has no room for its stack; the process cannot go on then.
[[noreturn]] void EndThreadRefused(const char* name, const std::system_error& error);

/// A `std::thread` running `body`; a thread that cannot be started is a fatal error naming it.
template <class Thread = std::thread, class Body>
Thread StartThread(const char* name, Body&& body) {
    try {
        return Thread(std::forward<Body>(body));
    } catch (const std::system_error& error) {
        EndThreadRefused(name, error);
    }
}

}  // namespace platform
