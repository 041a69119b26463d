// The packed data file: its directory, then every entry that it names.

#include <algorithm>
#include <vector>

#include "engine/data/files/compression.h"
#include "engine/data/files/memory_input_stream.h"
#include "engine/data/files/pack.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace orvandel;

class MemoryFile final : public FileImpl {
public:
    explicit MemoryFile(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}
    uint64_t GetLength() const override { return bytes.size(); }
    bool ReadAt(uint64_t offset, std::span<uint8_t> buffer) const override {
        if (offset > bytes.size() || buffer.size() > bytes.size() - offset) return false;
        std::copy_n(bytes.begin() + static_cast<ptrdiff_t>(offset), buffer.size(), buffer.begin());
        return true;
    }

private:
    std::vector<uint8_t> bytes;
};

void PutUInt32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> 8 * i);
}

/// The checksums, set right so that the fuzzer gets past them, and the names in the directory. A directory that does
/// not parse is left as it is, for the pack to refuse.
std::vector<String> SealChecksums(std::vector<uint8_t>& pack) {
    constexpr size_t kHeaderSize = 12;
    std::vector<String> names;
    if (pack.size() < kHeaderSize) return names;
    MemoryInputStream header(pack);
    header.Skip(4);
    const uint32_t directorySize = header.ReadUInt32();
    if (header.HasError() || directorySize > pack.size() - kHeaderSize) return names;

    const std::span<const uint8_t> directory(pack.data() + kHeaderSize, directorySize);
    MemoryInputStream in(directory);
    uint64_t offset = kHeaderSize + directorySize;
    const uint32_t count = in.ReadCount(20);
    for (uint32_t i = 0; i < count && !in.HasError(); ++i) {
        in.Skip(4);
        names.push_back(in.ReadString());
        const uint32_t storedSize = in.ReadUInt32();
        in.Skip(4);
        const size_t checksumAt = kHeaderSize + in.GetPosition();
        in.Skip(4);
        if (in.HasError() || offset + storedSize > pack.size()) break;
        PutUInt32(pack, checksumAt, Crc32({pack.data() + offset, storedSize}));
        offset += storedSize;
    }
    PutUInt32(pack, 8, Crc32(directory));
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    std::vector<uint8_t> bytes(data, data + size);
    const std::vector<String> names = SealChecksums(bytes);
    const auto pack = Pack::Open(std::make_unique<MemoryFile>(std::move(bytes)), "fuzz.dat");
    if (!pack) return 0;
    for (const String& name : names) {
        const auto length = pack->FindLength(name);
        const auto contents = pack->Read(name);
        if (contents && contents->size() != length) __builtin_trap();
    }
    return 0;
}
