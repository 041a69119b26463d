#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Reads or writes a save file in a borrowed buffer, so that one `Serialize` describes a record in both directions. The
/// fields have no tags: their order is the format, which docs/formats/saves.md describes.
///
/// Every fault sets the one error flag, after which nothing is read or written. Only closing verifies the whole file.
class SaveStream {
public:
    static constexpr size_t kMaxStringLength = 254;

    void OpenForWrite(std::span<uint8_t> file) { Open(Mode::Writing, file); }
    void OpenForRead(std::span<uint8_t> file) { Open(Mode::Reading, file); }

    /// Both return the number of bytes used. Writing fills the rest of the buffer with noise.
    size_t CloseWrite();
    size_t CloseRead() { return Close(); }

    bool IsReading() const { return mode == Mode::Reading; }
    bool IsWriting() const { return mode == Mode::Writing; }
    bool HasError() const { return error; }
    /// For a record that has read a value it cannot accept.
    void SetError() { error = true; }

    /// Sections do not nest.
    void BeginSection(std::string_view name);
    void EndSection();

    void SerializeU32(uint32_t& value);
    void SerializeI32(int32_t& value);
    void SerializeFloat(float& value);
    void SerializeBool(bool& value);
    /// Writing more than `kMaxStringLength` characters is an error.
    void SerializeString(String& value);

    /// Both set the error when the bytes are not there.
    bool CanAdvance(size_t count);
    void Skip(size_t count);

    static uint16_t HashSectionName(std::string_view name);
    /// Called once for each field: where the fields begin and end changes the sum.
    static uint32_t UpdateChecksum(std::span<const uint8_t> field, uint32_t state);

private:
    enum class Mode { Closed, Reading, Writing };

    void Open(Mode newMode, std::span<uint8_t> file);
    size_t Close();

    template <class T>
    void Transfer(T& value);
    template <class T>
    void Field(T& value);
    template <class T>
    void Expect(T expected);
    void ExpectAt(size_t offset, uint32_t expected);
    void AddToChecksums(size_t fieldStart);

    Mode mode = Mode::Closed;
    bool error = false;
    std::span<uint8_t> buffer;
    size_t position = 0;
    uint32_t fileChecksum = 0;
    uint32_t sectionChecksum = 0;
    size_t sectionChecksumOffset = 0;
    uint16_t sectionHash = 0;
};

}  // namespace tavrolo
