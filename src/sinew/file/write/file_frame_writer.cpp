#include "sinew/file/write/file_frame_writer.h"

#include <cstring>

#include "sinew/core/byte_order.h"
#include "sinew/core/memory.h"

namespace sinew {

uint32_t FileFrameWriter::HeaderSize(size_t sectionCount) {
    return static_cast<uint32_t>(sizeof(FileMagicValue) + sizeof(FileHeader) + sectionCount * sizeof(FileSection));
}

bool FileFrameWriter::Begin(std::span<const FileSection> sections) {
    start = GetWriterPosition(writer);
    if (!WriteZeros(writer, HeaderSize(0))) return false;
    writer->BeginCRC(writer);
    return WriteRecords(sections);
}

bool FileFrameWriter::End(FileHeader header) {
    const int32_t end = GetWriterPosition(writer);
    header.CRC = writer->EndCRC(writer);
    header.TotalSize = end - start;
    header.SectionArrayOffset = sizeof header;

    FileMagicValue block{};
    std::memcpy(block.MagicValue, magic.MagicValue, sizeof block.MagicValue);
    block.HeaderSize = HeaderSize(header.SectionArrayCount);
    return SeekWriterFromStart(writer, start) == start && WriteMagicValue(block.MagicValue) &&
           WriteWords(sizeof block - sizeof block.MagicValue, &block.HeaderSize) &&
           WriteWords(sizeof header, &header) && SeekWriterFromStart(writer, end) == end;
}

bool FileFrameWriter::WriteMagicValue(const uint8_t (&value)[16]) {
    // Reversing the oldest value's words would change the byte order that it names.
    if (IsLegacyMagicValue(magic)) return WriteBytes(writer, sizeof value, value);
    return WriteWords(sizeof value, value);
}

bool FileFrameWriter::WriteWords(size_t size, const void* words) {
    if (!IsByteReversed(platform)) return WriteBytes(writer, size, words);
    Vector<uint8_t> reversed(OffsetBytes(words, 0), OffsetBytes(words, size));
    Reverse32Array(size, reversed.data());
    return WriteBytes(writer, size, reversed.data());
}

}  // namespace sinew
