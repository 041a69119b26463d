#include "engine/data/files/file_system.h"

#include <algorithm>

#include "engine/data/files/disk_file_device.h"
#include "engine/data/files/path.h"
#include "engine/foundation/log.h"
#include "platform/system/folders.h"

namespace orvandel {

FileSystem::FileSystem() : root(platform::ExecutableFolder()) {
    AddDevice(std::make_unique<DiskFileDevice>(*this), 0);
}

void FileSystem::SetRoot(String folder) {
    std::lock_guard lock(mutex);
    root = std::move(folder);
}

String FileSystem::GetRoot() const {
    std::lock_guard lock(mutex);
    return root;
}

void FileSystem::AddDevice(std::unique_ptr<FileDevice> device, int priority) {
    std::lock_guard lock(mutex);
    devices.emplace(priority, std::move(device));
}

void FileSystem::AddShortcut(std::string_view name, std::string_view target) {
    String resolved = ResolvePath(target);
    // A shortcut that is unknown now must not come to life inside this one when it is defined later.
    std::replace(resolved.begin(), resolved.end(), '[', '{');
    std::replace(resolved.begin(), resolved.end(), ']', '}');

    std::lock_guard lock(mutex);
    shortcuts[String(name).ToLower()] = std::move(resolved);
}

void FileSystem::RemoveShortcut(std::string_view name) {
    std::lock_guard lock(mutex);
    shortcuts.erase(String(name).ToLower());
}

String FileSystem::ExpandShortcuts(String path) const {
    path.ToLower();
    std::lock_guard lock(mutex);
    for (size_t open = 0; (open = path.find('[', open)) != String::npos;) {
        const size_t close = path.find(']', open);
        if (close == String::npos) break;
        const auto shortcut = shortcuts.find(std::string_view(path).substr(open, close - open + 1));
        if (shortcut != shortcuts.end()) {
            path.replace(open, shortcut->first.size(), shortcut->second);
        } else {
            ++open;
        }
    }
    return path;
}

String FileSystem::ResolvePath(std::string_view path) const {
    const String canonical = CanonicalPath(ExpandShortcuts(path));
    std::string_view rest = canonical;
    const std::string_view volume = TakeComponent(rest);
    if (!volume.ends_with(':')) return canonical;

    std::lock_guard lock(mutex);
    const auto mounted = shortcuts.find(volume);
    return mounted == shortcuts.end() ? canonical : CanonicalPath(mounted->second + canonical.substr(volume.size()));
}

String FileSystem::GetDiskPath(std::string_view path) const {
    const String resolved = ResolvePath(path);
    return StaysBelowRoot(resolved) ? FindOnDisk(GetRoot(), resolved) : String();
}

FileSystem::Location FileSystem::Locate(std::string_view path) const {
    const String resolved = ResolvePath(path);
    if (!StaysBelowRoot(resolved)) {
        DebugPrint("%s: lies outside the game's folder", resolved.c_str());
        return {};
    }

    // Devices are never removed, so they can be asked without holding up other threads.
    std::vector<const FileDevice*> candidates;
    {
        std::lock_guard lock(mutex);
        for (const auto& [priority, device] : devices) candidates.push_back(device.get());
    }
    for (const FileDevice* device : candidates) {
        if (const auto length = device->FindLength(resolved)) return {device, resolved, *length};
    }
    return {};
}

bool FileSystem::FileExists(std::string_view path) const {
    return Locate(path).device != nullptr;
}

uint64_t FileSystem::FileLength(std::string_view path) const {
    return Locate(path).length;
}

std::unique_ptr<FileImpl> FileSystem::Open(std::string_view path) const {
    const Location location = Locate(path);
    return location.device ? location.device->Open(location.path) : nullptr;
}

std::optional<std::vector<uint8_t>> FileSystem::ReadFile(std::string_view path) const {
    const std::unique_ptr<FileImpl> file = Open(path);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes(file->GetLength());
    if (file->ReadAt(0, bytes)) return bytes;
    DebugPrint("%s: cannot be read", ResolvePath(path).c_str());
    return std::nullopt;
}

std::optional<String> FileSystem::ReadText(std::string_view path) const {
    const auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace orvandel
