#include "game/services/save/save_stream.h"

#include <bit>
#include <cstring>

#include "engine/foundation/random.h"

namespace tavrolo {
namespace {

static_assert(std::endian::native == std::endian::little, "values are copied as they lie in memory");

constexpr uint32_t kFileMagic = 0xDEADBEEF;
constexpr uint32_t kEndTag = ~kFileMagic;
constexpr uint16_t kSectionMagic = 0xFADE;
constexpr size_t kFileChecksumOffset = 4;
constexpr uint32_t kChecksumStart = 1;
constexpr uint32_t kChecksumModulus = 65521;

}  // namespace

uint16_t SaveStream::HashSectionName(std::string_view name) {
    uint16_t hash = 0;
    for (size_t i = 0; i < name.size(); ++i) hash ^= static_cast<uint8_t>(name[i]) << (i % 2 * 8);
    return hash;
}

uint32_t SaveStream::UpdateChecksum(std::span<const uint8_t> field, uint32_t state) {
    uint32_t high = state >> 16;
    for (const uint8_t byte : field) high = (high + byte) % kChecksumModulus;
    const uint32_t low = ((state & 0xFFFF) + high) % kChecksumModulus;
    return high << 16 | low;
}

bool SaveStream::CanAdvance(size_t count) {
    const bool fits = count <= buffer.size() - position;
    if (!fits) error = true;
    return fits;
}

void SaveStream::Skip(size_t count) {
    if (!error && CanAdvance(count)) position += count;
}

/// Copies in the stream's direction, outside the checksums.
template <class T>
void SaveStream::Transfer(T& value) {
    if (error || !CanAdvance(sizeof value)) return;
    if (IsWriting()) {
        std::memcpy(&buffer[position], &value, sizeof value);
    } else {
        std::memcpy(&value, &buffer[position], sizeof value);
    }
    position += sizeof value;
}

template <class T>
void SaveStream::Field(T& value) {
    const size_t start = position;
    Transfer(value);
    AddToChecksums(start);
}

/// Writes a value of the framing, or makes sure that it is there.
template <class T>
void SaveStream::Expect(T expected) {
    T found = expected;
    Transfer(found);
    if (found != expected) error = true;
}

void SaveStream::ExpectAt(size_t offset, uint32_t expected) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A fuzzer cannot forge the checksums, and what lies behind them is what it is there to try.
    if (IsReading()) return;
#endif
    const size_t resumeAt = position;
    position = offset;
    Expect(expected);
    position = resumeAt;
}

// Outside a section that sum is fed too, but the next section starts it afresh.
void SaveStream::AddToChecksums(size_t fieldStart) {
    const auto field = buffer.subspan(fieldStart, position - fieldStart);
    fileChecksum = UpdateChecksum(field, fileChecksum);
    sectionChecksum = UpdateChecksum(field, sectionChecksum);
}

void SaveStream::Open(Mode newMode, std::span<uint8_t> file) {
    *this = {};
    mode = newMode;
    buffer = file;
    fileChecksum = kChecksumStart;

    uint32_t checksumToCome = 0;
    Expect(kFileMagic);
    Transfer(checksumToCome);
}

size_t SaveStream::Close() {
    Expect(kEndTag);
    ExpectAt(kFileChecksumOffset, fileChecksum);
    mode = Mode::Closed;
    return position;
}

size_t SaveStream::CloseWrite() {
    Close();
    if (!error) {
        for (uint8_t& filler : buffer.subspan(position)) filler = static_cast<uint8_t>(RandomGenerator::NextInt(255));
    }
    return position;
}

void SaveStream::BeginSection(std::string_view name) {
    sectionHash = HashSectionName(name);
    sectionChecksum = kChecksumStart;

    // A reader checks the name only at the section's end.
    uint16_t storedHash = sectionHash;
    uint32_t checksumToCome = 0;
    Expect(kSectionMagic);
    Transfer(storedHash);
    sectionChecksumOffset = position;
    Transfer(checksumToCome);
}

void SaveStream::EndSection() {
    uint16_t padding = 0;
    Expect(static_cast<uint16_t>(~sectionHash));
    Transfer(padding);
    ExpectAt(sectionChecksumOffset, sectionChecksum);
}

void SaveStream::SerializeU32(uint32_t& value) {
    Field(value);
}

void SaveStream::SerializeI32(int32_t& value) {
    Field(value);
}

void SaveStream::SerializeFloat(float& value) {
    Field(value);
}

void SaveStream::SerializeBool(bool& value) {
    uint8_t byte = value;
    Field(byte);
    value = byte == 1;
}

void SaveStream::SerializeString(String& value) {
    std::u16string units = IsWriting() ? value.ToWide() : u"";
    if (units.size() > kMaxStringLength) error = true;

    const size_t start = position;
    auto countWithTerminator = static_cast<uint8_t>(units.size() + 1);
    Transfer(countWithTerminator);
    Expect(static_cast<uint8_t>(~countWithTerminator));
    units.resize(countWithTerminator);
    for (char16_t& unit : units) Transfer(unit);
    AddToChecksums(start);

    if (!IsReading() || error) return;
    if (!units.empty()) units.pop_back();
    value = String(units);
}

}  // namespace tavrolo
