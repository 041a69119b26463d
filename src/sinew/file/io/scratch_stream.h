#pragma once

#include <string>

#include "sinew/core/memory.h"
#include "sinew/file/io/file_operations.h"

namespace sinew {

/// Bytes that are written now and read back later, held in memory or in a temporary file that goes with this object.
/// The file is opened directly, since the open callbacks may lead to a file system that has never heard of it.
class ScratchStream {
public:
    ScratchStream() = default;
    ScratchStream(const ScratchStream&) = delete;
    ScratchStream& operator=(const ScratchStream&) = delete;
    ~ScratchStream();

    bool OpenInMemory(int32_t blockSize = kFileBufferSize);
    bool OpenOnDisk(std::string temporaryName);

    sinew_file_writer* Writer() const { return writer.get(); }

    /// Ends the writing. The reader must not outlive this object.
    OwnedReader ReadBack();

    /// Ends the writing, and appends everything to another writer.
    bool CopyTo(sinew_file_writer* destination);

private:
    OwnedWriter writer;
    std::string fileName;  // Empty in memory.
    Owned<uint8_t[]> bytes;
    int32_t size = 0;
};

}  // namespace sinew
