#include "sinew/file/io/scratch_stream.h"

namespace sinew {

ScratchStream::~ScratchStream() {
    writer.reset();
    if (!fileName.empty()) DeleteFileByName(fileName.c_str());
}

bool ScratchStream::OpenInMemory(int32_t blockSize) {
    writer.reset(NewMemoryFileWriter(blockSize));
    return writer != nullptr;
}

bool ScratchStream::OpenOnDisk(std::string temporaryName) {
    const bool existed = FileExists(temporaryName.c_str());
    writer.reset(CreatePlatformFileWriter(temporaryName.c_str(), true));
    if (writer) {
        fileName = std::move(temporaryName);
    } else if (!existed && FileExists(temporaryName.c_str())) {
        // Made, but with no writer to close it later: it must not outlive the failure.
        DeleteFileByName(temporaryName.c_str());
    }
    return writer != nullptr;
}

OwnedReader ScratchStream::ReadBack() {
    if (writer && fileName.empty()) {
        uint8_t* buffer;
        if (!StealMemoryWriterBuffer(writer.get(), &buffer, &size)) {
            LogError(LogOrigin::FileWriting, "Failed to steal memorywriter buffer");
            return nullptr;
        }
        bytes.reset(buffer);
    }
    writer.reset();
    OwnedReader reader(fileName.empty() ? CreateMemoryFileReader(size, bytes.get())
                                        : CreatePlatformFileReader(fileName.c_str()));
    if (!reader) LogError(LogOrigin::FileWriting, "Unable to allocate a reader");
    return reader;
}

bool ScratchStream::CopyTo(sinew_file_writer* destination) {
    const OwnedReader reader = ReadBack();
    return reader && CopyReaderToWriter(destination, reader.get());
}

}  // namespace sinew
