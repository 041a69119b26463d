#include "sinew/codec/bit_stream.h"

namespace sinew {

void BitWriter::StoreWord() {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(pending >> shift));
    pending >>= 32;
    pendingCount -= 32;
}

void BitCopy(BitWriter& writer, BitReader& reader, size_t bitCount) {
    for (; bitCount >= 8; bitCount -= 8) writer.Write(reader.Read(8), 8);
    const int rest = static_cast<int>(bitCount);
    writer.Write(reader.Read(rest), rest);
}

}  // namespace sinew
