#include "fuzz/fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/data/files/file_system.h"
#include "engine/foundation/log.h"

namespace fuzz {
namespace {

std::string MakeRoot() {
    std::string folder = (std::filesystem::temp_directory_path() / "kestrava-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    return folder;
}

}  // namespace

const std::string& Root() {
    static const std::string folder = MakeRoot();
    return folder;
}

void SetUp() {
    static const bool done = [] {
        orvandel::SetReportHandler([](std::string_view) {});
        setenv("XDG_CONFIG_HOME", (Root() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (Root() + "/data").c_str(), 1);
        auto& files = orvandel::FileSystem::Instance();
        files.SetRoot(Root());
        files.AddShortcut("[PP]", "DvdPc");
        files.AddShortcut("[CP]", "[PP]/common");
        // The folder goes when the process ends, however libFuzzer ends it.
        std::atexit([] { std::filesystem::remove_all(Root()); });
        return true;
    }();
    (void)done;
}

void WriteFile(std::string_view relative, std::span<const uint8_t> bytes) {
    const std::filesystem::path path = Root() + '/' + std::string(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
