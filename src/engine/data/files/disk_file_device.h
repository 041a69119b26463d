#pragma once

#include <string_view>

#include "engine/data/files/file_device.h"

namespace orvandel {

class FileSystem;

/// The loose files below a file system's root.
class DiskFileDevice final : public FileDevice {
public:
    explicit DiskFileDevice(const FileSystem& files) : files(files) {}

    std::optional<uint64_t> FindLength(const String& path) const override;
    std::unique_ptr<FileImpl> Open(const String& path) const override;

private:
    const FileSystem& files;
};

/// What a canonical path below `root` is called on a disk that tells upper from lower case; empty when it is not there.
String FindOnDisk(const String& root, std::string_view canonicalPath);

}  // namespace orvandel
