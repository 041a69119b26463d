#include "fuzz/fuzz_support.h"

#include <cstdlib>
#include <filesystem>

#include "engine/foundation/log.h"
#include "support/sandbox.h"

namespace fuzz {

const std::string& Root() {
    static const std::string folder =
        MakeScratchFolder((std::filesystem::temp_directory_path() / "kestrava-fuzz-").string());
    return folder;
}

void SetUp() {
    static const bool done = [] {
        orvandel::SetReportHandler([](std::string_view) {});
        MakeWorldOf(Root());
        // The folder goes when the process ends, however libFuzzer ends it.
        std::atexit([] { std::filesystem::remove_all(Root()); });
        return true;
    }();
    (void)done;
}

void WriteFile(std::string_view relative, std::span<const uint8_t> bytes) {
    WriteFileAt(Root() + '/' + std::string(relative), {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

uint8_t InputPrefix::TakeByte() {
    if (input.empty()) return 0;
    const uint8_t byte = input.front();
    input = input.subspan(1);
    return byte;
}

uint16_t InputPrefix::TakeUInt16() {
    const uint16_t low = TakeByte();
    return static_cast<uint16_t>(low | TakeByte() << 8);
}

}  // namespace fuzz
