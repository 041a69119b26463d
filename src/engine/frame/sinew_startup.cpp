#include "game/stage/models/sinew_startup.h"

#include <algorithm>

#include "engine/data/files/file.h"
#include "engine/foundation/heap.h"
#include "engine/foundation/log.h"
#include "game/services/engine_names.h"
#include "sinew/sinew.h"

namespace tavrolo {
namespace {

void SinewLogCallback(sinew::LogType type, sinew::LogOrigin origin, const char* file, int32_t line, const char* message,
                      void* /*userData*/) {
    const auto log = type == sinew::LogType::Error ? DebugPrint : LoadStepHook;
    log("%s - %s [%s:%d]", sinew::GetLogMessageOriginString(origin), message, file, line);
}

void* SinewAllocate(const char* /*file*/, int32_t /*line*/, size_t alignment, size_t size) {
    constexpr size_t kLeastAlignment = 32;
    return Heap::Allocate(size, std::max(alignment, kLeastAlignment));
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
    file.Seek(position);
    return static_cast<int32_t>(file.Read(buffer, static_cast<size_t>(count)));
}

bool RefuseSize(sinew::sinew_file_reader*, int32_t*) {
    return false;
}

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

}  // namespace tavrolo
