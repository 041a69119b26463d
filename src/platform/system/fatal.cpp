#include "platform/system/fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <unistd.h>

#include "platform/system/message_box.h"

namespace platform {
namespace {

std::atomic<bool> fatalErrorBoxEnabled = true;

/// Straight to the descriptor, since the heap may be what has run out.
void WriteToStandardError(const char* text, std::size_t length) {
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

}  // namespace

void EndWithFatalError(const char* message) {
    std::fflush(nullptr);
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    if (fatalErrorBoxEnabled) ShowErrorBox("Fatal Error", message);
    std::_Exit(kFatalErrorExitCode);
}

void SetFatalErrorBoxEnabled(bool enabled) {
    fatalErrorBoxEnabled = enabled;
}

void EndOutOfMemory() {
    static constexpr char kMessage[] = "out of memory\n";
    WriteToStandardError(kMessage, sizeof kMessage - 1);
    std::_Exit(kOutOfMemoryExitCode);
}

void InstallOutOfMemoryHandler() {
    std::set_new_handler(EndOutOfMemory);
}

void EndThreadRefused(const char* name, const std::system_error& error) {
    char message[256];
    std::snprintf(message, sizeof message, "Couldn't start the thread \"%s\": %s", name, error.what());
    EndWithFatalError(message);
}

}  // namespace platform
