#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/data/files/file_device.h"
#include "engine/foundation/singleton.h"

namespace orvandel {

/// Finds the game's files. A path may hold shortcuts such as "[PP]", either slash and any case. It is relative to the
/// root, the executable's folder, and cannot leave it. Loose files below the root are the device of priority 0.
///
/// A missing file is not reported here, since only the caller knows whether it was optional. Any thread may call.
class FileSystem : public Singleton<FileSystem> {
public:
    FileSystem();

    /// For tools and tests, whose files are not beside the executable.
    void SetRoot(String folder);
    String GetRoot() const;

    /// Devices are asked highest priority first.
    void AddDevice(std::unique_ptr<FileDevice> device, int priority);

    /// Defines or redefines `name`: either "[NAME]", or a volume "name:" that paths can start with. The target is
    /// resolved now, not when the shortcut is used.
    void AddShortcut(std::string_view name, std::string_view target);
    void RemoveShortcut(std::string_view name);

    /// The canonical form of the path with its shortcuts expanded. Resolving that again changes nothing.
    String ResolvePath(std::string_view path) const;

    /// The name by which the operating system knows a loose file or folder; empty when there is none.
    String GetDiskPath(std::string_view path) const;

    bool FileExists(std::string_view path) const;
    /// 0 when no device has the file.
    uint64_t FileLength(std::string_view path) const;

    /// Null when no device has the file or it is damaged.
    std::unique_ptr<FileImpl> Open(std::string_view path) const;
    std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) const;
    std::optional<String> ReadText(std::string_view path) const;

private:
    struct Location {
        const FileDevice* device = nullptr;
        String path;
        uint64_t length = 0;
    };

    String ExpandShortcuts(String path) const;
    Location Locate(std::string_view path) const;

    mutable std::mutex mutex;
    String root;
    /// By lower-case name. No target holds a bracket.
    std::map<std::string, String, std::less<>> shortcuts;
    std::multimap<int, std::unique_ptr<FileDevice>, std::greater<>> devices;
};

}  // namespace orvandel
