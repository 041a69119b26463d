#include "engine/frame/sinew_startup.h"

#include <algorithm>
#include <memory>

#include "engine/data/files/file.h"
#include "engine/foundation/heap.h"
#include "engine/foundation/log.h"
#include "sinew/sinew.h"

namespace orvandel {
namespace {

// The library's messages by their weight: its errors are reports like the engine's own, and the rest trace lines.
void TraceSinewError(const char* line) {
    DebugPrint("%s", line);
}

void TraceSinewWarning(const char* line) {
    LoadStepHook("Warning: %s", line);
}

void TraceSinewNote(const char* line) {
    LoadStepHook("%s", line);
}

void SinewLogCallback(sinew::LogType type, sinew::LogOrigin origin, const char* file, int32_t line, const char* message,
                      void* /*userData*/) {
    const auto trace = type == sinew::LogType::Error     ? TraceSinewError
                       : type == sinew::LogType::Warning ? TraceSinewWarning
                                                         : TraceSinewNote;
    const String text =
        String::CreateFormatted("%s - %s [%s:%d]", sinew::GetLogMessageOriginString(origin), message, file, line);
    trace(text.CStr());
}

/// The library may allocate from any thread, whichever heap that thread has chosen for itself.
void* SinewAllocate(const char* /*file*/, int32_t /*line*/, size_t alignment, size_t size) {
    constexpr size_t kLeastAlignment = 32;
    PushThreadHeap(0, 0);
    void* block = Heap::Allocate(size, std::max(alignment, kLeastAlignment));
    PopThreadHeap();
    return block;
}

void SinewDeallocate(const char* /*file*/, int32_t /*line*/, void* block) {
    Heap::Free(block);
}

struct EngineFileReader : sinew::sinew_file_reader {
    File file;
};

void CloseReader(sinew::sinew_file_reader* reader) {
    delete static_cast<EngineFileReader*>(reader);
}

int32_t ReadFromReader(sinew::sinew_file_reader* reader, int32_t position, int32_t count, void* buffer) {
    File& file = static_cast<EngineFileReader*>(reader)->file;
    if (file.GetPosition() != static_cast<uint64_t>(position)) file.Seek(position);
    return static_cast<int32_t>(file.Read(buffer, static_cast<size_t>(count)));
}

/// The library's loading never asks.
bool RefuseSize(sinew::sinew_file_reader*, int32_t*) {
    return false;
}

/// Null for a file that cannot be opened, which the library reports.
sinew::sinew_file_reader* OpenSinewFileReader(const char* fileName) {
    auto reader = std::make_unique<EngineFileReader>();
    if (!reader->file.Open(fileName)) return nullptr;
    sinew::InitializeFileReader(CloseReader, ReadFromReader, RefuseSize, *reader);
    return reader.release();
}

}  // namespace

void InitializeSinew() {
    LoadStepHook("Initializing Sinew");
    LoadStepHook("DLL Version: %s", sinew::GetVersionString());
    if (!sinew::VersionsMatch(sinew::kMajorVersion, sinew::kMinorVersion, sinew::kCustomization, sinew::kBuildNumber)) {
        DebugPrint("Detected Sinew DLL/.h/.lib mismatch!");
    }
    sinew::SetLogCallback({SinewLogCallback});
    sinew::SetDefaultFileReaderOpenCallback(OpenSinewFileReader);
    sinew::SetAllocator(SinewAllocate, SinewDeallocate);
}

}  // namespace orvandel
