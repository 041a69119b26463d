#include "engine/data/files/disk_file_device.h"

#include <filesystem>

#include "engine/data/files/file_system.h"
#include "engine/data/files/path.h"
#include "platform/system/files.h"

namespace orvandel {
namespace {

namespace fs = std::filesystem;

class DiskFile final : public FileImpl {
public:
    explicit DiskFile(std::unique_ptr<platform::ReadOnlyFile> file) : file(std::move(file)) {}

    uint64_t GetLength() const override { return file->Size(); }

    bool ReadAt(uint64_t offset, std::span<uint8_t> buffer) const override {
        return file->ReadAt(offset, std::as_writable_bytes(buffer)) == buffer.size();
    }

private:
    std::unique_ptr<platform::ReadOnlyFile> file;
};

fs::path FindInFolder(const fs::path& folder, std::string_view name) {
    std::error_code error;
    if (fs::exists(folder / name, error)) return folder / name;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (EqualsNoCase(entry->path().filename().string(), name)) return entry->path();
    }
    return {};
}

}  // namespace

String FindOnDisk(const String& root, std::string_view canonicalPath) {
    fs::path found = root.c_str();
    while (!found.empty() && !canonicalPath.empty()) found = FindInFolder(found, TakeComponent(canonicalPath));
    return found.string();
}

std::optional<uint64_t> DiskFileDevice::FindLength(const String& path) const {
    const std::unique_ptr<FileImpl> file = Open(path);
    if (!file) return std::nullopt;
    return file->GetLength();
}

std::unique_ptr<FileImpl> DiskFileDevice::Open(const String& path) const {
    auto file = platform::ReadOnlyFile::Open(FindOnDisk(files.GetRoot(), path));
    return file ? std::make_unique<DiskFile>(std::move(file)) : nullptr;
}

}  // namespace orvandel
