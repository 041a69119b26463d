#include "engine/data/files/pack.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/data/files/compression.h"
#include "engine/data/files/memory_input_stream.h"
#include "engine/data/files/memory_output_stream.h"
#include "engine/data/files/path.h"
#include "engine/foundation/log.h"

namespace orvandel {
namespace {

constexpr uint32_t kMagic = 0xD2F17E00;
constexpr size_t kHeaderSize = 12;
constexpr size_t kRecordSizeWithoutName = 20;

uint32_t HashName(std::string_view name) {
    return Crc32({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
}

}  // namespace

PackEntry PackEntry::Make(std::string_view name, std::span<const uint8_t> contents) {
    PackEntry entry{CanonicalPath(name), static_cast<uint32_t>(contents.size()), Deflate(contents)};
    // Music is compressed already; inflating it at every start would buy next to nothing.
    const size_t worthwhileSize = contents.size() - contents.size() / 16;
    if (entry.stored.size() >= worthwhileSize) entry.stored.assign(contents.begin(), contents.end());
    return entry;
}

std::vector<uint8_t> EncodePack(std::vector<PackEntry> entries) {
    const auto order = [](const PackEntry& entry) {
        return std::tuple(HashName(entry.name), std::string_view(entry.name));
    };
    std::sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });

    MemoryOutputStream directory;
    directory.WriteCount(entries.size());
    for (const PackEntry& entry : entries) {
        directory.WriteUInt32(HashName(entry.name));
        directory.WriteString(entry.name);
        directory.WriteCount(entry.stored.size());
        directory.WriteUInt32(entry.size);
        directory.WriteUInt32(Crc32(entry.stored));
    }

    MemoryOutputStream pack;
    pack.WriteUInt32(kMagic);
    pack.WriteCount(directory.GetBytes().size());
    pack.WriteUInt32(Crc32(directory.GetBytes()));
    pack.WriteBytes(directory.GetBytes());
    for (const PackEntry& entry : entries) pack.WriteBytes(entry.stored);
    return pack.TakeBytes();
}

std::optional<Pack> Pack::Open(std::unique_ptr<FileImpl> file, String packName) {
    Pack pack;
    pack.file = std::move(file);
    pack.packName = std::move(packName);
    if (pack.ReadDirectory()) return pack;
    DebugPrint("%s: not a packed data file, or a damaged one", pack.packName.c_str());
    return std::nullopt;
}

bool Pack::ReadDirectory() {
    const uint64_t length = file->GetLength();
    std::array<uint8_t, kHeaderSize> headerBytes;
    if (length < kHeaderSize || !file->ReadAt(0, headerBytes)) return false;

    MemoryInputStream header(headerBytes);
    if (header.ReadUInt32() != kMagic) return false;
    const uint32_t directorySize = header.ReadUInt32();
    if (directorySize > length - kHeaderSize) return false;
    std::vector<uint8_t> bytes(directorySize);
    if (!file->ReadAt(kHeaderSize, bytes) || Crc32(bytes) != header.ReadUInt32()) return false;

    MemoryInputStream in(bytes);
    uint64_t offset = kHeaderSize + directorySize;
    directory.resize(in.ReadCount(kRecordSizeWithoutName));
    for (Record& record : directory) {
        record = {.hash = in.ReadUInt32(),
                  .name = in.ReadString(),
                  .offset = offset,
                  .storedSize = in.ReadUInt32(),
                  .size = in.ReadUInt32(),
                  .checksum = in.ReadUInt32()};
        if (record.storedSize > record.size) return false;
        offset += record.storedSize;
    }
    return !in.HasError() && offset == length && std::ranges::is_sorted(directory, {}, &Record::hash);
}

const Pack::Record* Pack::Find(std::string_view name) const {
    for (const Record& record : std::ranges::equal_range(directory, HashName(name), {}, &Record::hash)) {
        if (name == record.name) return &record;
    }
    return nullptr;
}

std::optional<uint64_t> Pack::FindLength(std::string_view name) const {
    const Record* record = Find(name);
    if (!record) return std::nullopt;
    return record->size;
}

std::optional<std::vector<uint8_t>> Pack::Read(std::string_view name) const {
    const Record* record = Find(name);
    if (!record) return std::nullopt;

    std::vector<uint8_t> stored(record->storedSize);
    if (file->ReadAt(record->offset, stored) && Crc32(stored) == record->checksum) {
        if (record->storedSize == record->size) return stored;
        if (auto contents = Inflate(stored, record->size)) return contents;
    }
    DebugPrint("%s: the entry \"%s\" is damaged", packName.c_str(), record->name.c_str());
    return std::nullopt;
}

}  // namespace orvandel
