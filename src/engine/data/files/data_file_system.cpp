#include "engine/data/files/data_file_system.h"

#include <algorithm>

#include "engine/data/files/file_system.h"

namespace orvandel {
namespace {

class MemoryFile final : public FileImpl {
public:
    explicit MemoryFile(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}

    uint64_t GetLength() const override { return bytes.size(); }

    bool ReadAt(uint64_t offset, std::span<uint8_t> buffer) const override {
        std::copy_n(bytes.data() + offset, buffer.size(), buffer.data());
        return true;
    }

private:
    std::vector<uint8_t> bytes;
};

}  // namespace

void DataFileSystem::Initialize() {
    String resolved = FileSystem::Instance().ResolvePath("[PP]/");
    std::lock_guard lock(mutex);
    root = std::move(resolved);
}

bool DataFileSystem::Open(std::string_view path) {
    const FileSystem& files = FileSystem::Instance();
    std::unique_ptr<FileImpl> file = files.Open(path);
    std::optional<Pack> pack = file ? Pack::Open(std::move(file), files.ResolvePath(path)) : std::nullopt;
    if (!pack) return false;

    std::lock_guard lock(mutex);
    packs.insert(packs.begin(), std::make_shared<const Pack>(std::move(*pack)));
    return true;
}

bool DataFileSystem::Close(std::string_view path) {
    const String name = FileSystem::Instance().ResolvePath(path);
    std::lock_guard lock(mutex);
    return std::erase_if(packs, [&](const auto& pack) { return pack->GetName() == name; }) > 0;
}

bool DataFileSystem::CloseAll() {
    std::lock_guard lock(mutex);
    packs.clear();
    return true;
}

DataFileSystem::Location DataFileSystem::Locate(std::string_view path) const {
    std::lock_guard lock(mutex);
    if (!path.starts_with(root)) return {};
    const std::string_view name = path.substr(root.size());
    for (const auto& pack : packs) {
        if (pack->FindLength(name)) return {pack, name};
    }
    return {};
}

std::optional<uint64_t> DataFileDevice::FindLength(const String& path) const {
    const auto [pack, name] = DataFileSystem::Instance().Locate(path);
    return pack ? pack->FindLength(name) : std::nullopt;
}

std::unique_ptr<FileImpl> DataFileDevice::Open(const String& path) const {
    const auto [pack, name] = DataFileSystem::Instance().Locate(path);
    auto contents = pack ? pack->Read(name) : std::nullopt;
    return contents ? std::make_unique<MemoryFile>(std::move(*contents)) : nullptr;
}

}  // namespace orvandel
