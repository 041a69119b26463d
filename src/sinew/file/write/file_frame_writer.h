#pragma once

#include "sinew/file/file_format.h"
#include "sinew/file/io/file_writer.h"

namespace sinew {

/// Writes what every file has round its sections: room for the magic block and the header first, and those two last,
/// when the size and the CRC are known. The file starts wherever the borrowed writer stands. The magic value is the
/// one given, which must name the platform.
class FileFrameWriter {
public:
    FileFrameWriter(sinew_file_writer* writer, PlatformProperties platform, const FileMagicValue& magic)
        : writer(writer), platform(platform), magic(magic) {}

    /// The file offset at which the section table ends.
    static uint32_t HeaderSize(size_t sectionCount);

    bool Begin(std::span<const FileSection> sections);

    /// Records made of 32-bit words, in the platform's byte order.
    template <class Records>
    bool WriteRecords(const Records& records) {
        return WriteWords(records.size() * sizeof records[0], records.data());
    }

    /// Fills in the header's size, CRC and table offset. Leaves the writer at the end of the file.
    bool End(FileHeader header);

private:
    bool WriteMagicValue(const uint8_t (&value)[16]);
    bool WriteWords(size_t size, const void* words);

    sinew_file_writer* writer;
    PlatformProperties platform;
    FileMagicValue magic;
    int32_t start = 0;
};

}  // namespace sinew
