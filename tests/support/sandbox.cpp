#include "support/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/data/files/file_system.h"

std::string MakeScratchFolder(std::string prefix) {
    prefix += "XXXXXX";
    if (!mkdtemp(prefix.data())) std::abort();
    return prefix;
}

void PointPlayerFoldersAt(const std::string& root) {
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
}

void MakeWorldOf(const std::string& root) {
    PointPlayerFoldersAt(root);

    auto& files = orvandel::FileSystem::Instance();
    files.SetRoot(root);
    files.AddShortcut("[PP]", "DvdPc");
    files.AddShortcut("[CP]", "[PP]/common");
}

void WriteFileAt(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
}

SandboxTest::SandboxTest() : folder(MakeScratchFolder(testing::TempDir() + "kestrava-")) {
    previousHandler = orvandel::SetReportHandler([this](std::string_view report) {
        std::lock_guard lock(reportMutex);
        reports.append(report).push_back('\n');
    });
    MakeWorldOf(folder);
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
    WriteFileAt(PathOf(relative), text);
}

std::vector<uint8_t> SandboxTest::ReadFile(std::string_view relative) const {
    std::ifstream file(PathOf(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string SandboxTest::TakeReports() {
    std::lock_guard lock(reportMutex);
    return std::exchange(reports, {});
}
