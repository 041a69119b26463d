#include "support/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/data/files/file_system.h"

SandboxTest::SandboxTest() : folder(testing::TempDir() + "kestrava-XXXXXX") {
    if (!mkdtemp(folder.data())) std::abort();
    setenv("XDG_CONFIG_HOME", PathOf("config").c_str(), 1);
    setenv("XDG_DATA_HOME", PathOf("data").c_str(), 1);

    previousHandler = orvandel::SetReportHandler([this](std::string_view report) {
        std::lock_guard lock(reportMutex);
        reports.append(report).push_back('\n');
    });

    auto& files = orvandel::FileSystem::Instance();
    files.SetRoot(folder);
    files.AddShortcut("[PP]", "DvdPc");
    files.AddShortcut("[CP]", "[PP]/common");
}

SandboxTest::~SandboxTest() {
    orvandel::DestroySingletons();
    orvandel::SetReportHandler(previousHandler);
    EXPECT_EQ(reports, "") << "reports that the test did not expect";
    std::filesystem::remove_all(folder);
}

std::string SandboxTest::PathOf(std::string_view relative) const {
    return folder + '/' + std::string(relative);
}

void SandboxTest::WriteFile(std::string_view relative, std::span<const uint8_t> bytes) const {
    WriteText(relative, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void SandboxTest::WriteText(std::string_view relative, std::string_view text) const {
    const std::filesystem::path path = PathOf(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<uint8_t> SandboxTest::ReadFile(std::string_view relative) const {
    std::ifstream file(PathOf(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string SandboxTest::TakeReports() {
    std::lock_guard lock(reportMutex);
    return std::exchange(reports, {});
}
