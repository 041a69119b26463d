#include "engine/data/files/file.h"

#include <algorithm>

#include "engine/data/files/file_system.h"

namespace orvandel {

bool File::Open(std::string_view path) {
    impl = FileSystem::Instance().Open(path);
    position = 0;
    return IsOpen();
}

uint64_t File::Seek(int64_t offset, Origin origin) {
    const auto length = static_cast<int64_t>(GetLength());
    const int64_t from = origin == Origin::Start ? 0 : origin == Origin::End ? length : static_cast<int64_t>(position);
    position = from + std::clamp(offset, -from, length - from);
    return position;
}

size_t File::Read(void* buffer, size_t count) {
    count = std::min<uint64_t>(count, GetLength() - position);
    if (count == 0 || !impl->ReadAt(position, {static_cast<uint8_t*>(buffer), count})) return 0;
    position += count;
    return count;
}

}  // namespace orvandel
