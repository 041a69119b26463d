#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/data/files/file_device.h"

/// The packed data file: many files in one, behind a hashed directory. The bytes are described in docs/formats.md.
namespace orvandel {

/// One file, ready to go into a pack.
struct PackEntry {
    /// Compresses the contents where that pays. This is the slow part of packing, and any thread may do it.
    static PackEntry Make(std::string_view name, std::span<const uint8_t> contents);

    /// Canonical, relative to "[PP]": "common/global.bin".
    String name;
    uint32_t size = 0;
    /// Compressed exactly when shorter than `size`.
    std::vector<uint8_t> stored;
};

/// The same entries, in whatever order, give the same bytes. Their names must differ.
std::vector<uint8_t> EncodePack(std::vector<PackEntry> entries);

/// An open pack. The directory is checked when it is opened and an entry when it is read; damage is reported with the
/// pack's name. Any thread may read.
class Pack {
public:
    static std::optional<Pack> Open(std::unique_ptr<FileImpl> file, String packName);

    const String& GetName() const { return packName; }

    /// Nothing when the pack has no entry of that canonical name.
    std::optional<uint64_t> FindLength(std::string_view name) const;
    std::optional<std::vector<uint8_t>> Read(std::string_view name) const;

private:
    struct Record {
        uint32_t hash = 0;
        String name;
        uint64_t offset = 0;
        uint32_t storedSize = 0;
        uint32_t size = 0;
        uint32_t checksum = 0;
    };

    bool ReadDirectory();
    const Record* Find(std::string_view name) const;

    std::unique_ptr<FileImpl> file;
    String packName;
    /// Sorted by hash.
    std::vector<Record> directory;
};

}  // namespace orvandel
