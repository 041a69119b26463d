#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/data/files/file_device.h"
#include "engine/data/files/pack.h"
#include "engine/foundation/singleton.h"

namespace orvandel {

/// The mounted packs. Their entries appear below one root, and the pack mounted last wins.
class DataFileSystem : public Singleton<DataFileSystem> {
public:
    /// Makes what "[PP]" stands for now the root.
    void Initialize();

    /// False when the pack is missing (silently, since loose files may do instead) or damaged (with a report).
    bool Open(std::string_view path);
    /// False when the pack is not mounted.
    bool Close(std::string_view path);
    bool CloseAll();

private:
    friend class DataFileDevice;

    struct Location {
        std::shared_ptr<const Pack> pack;
        std::string_view name;
    };

    Location Locate(std::string_view path) const;

    mutable std::mutex mutex;
    String root;
    /// The last mounted comes first. Shared, so that a pack outlives a read that overlaps its closing.
    std::vector<std::shared_ptr<const Pack>> packs;
};

/// Offers the mounted packs to the `FileSystem`.
class DataFileDevice final : public FileDevice {
public:
    std::optional<uint64_t> FindLength(const String& path) const override;
    std::unique_ptr<FileImpl> Open(const String& path) const override;
};

}  // namespace orvandel
