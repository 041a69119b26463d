#include "sinew/file/file_info.h"
#include "sinew/file/file_rewriting.h"
#include "sinew/file/write/data_tree_writer.h"

namespace sinew {

bool ConvertFileInfoToRaw(const sinew_file_info* info, const char* destinationName) {
    const OwnedWriter writer(info ? CreatePlatformFileWriter(destinationName, true) : nullptr);
    if (!writer) return false;
    sinew_file_builder* builder =
        BeginFile(1, 0, GetThisPlatformMagicValue(), GetTemporaryDirectory(), "raw_writing_buffer");
    if (!builder) return false;
    sinew_file_data_tree_writer* tree = BeginFileDataTreeWriting(FileInfoType, info, 0, 0);
    if (!tree) {
        AbortFile(builder);
        return false;
    }
    SetFileDataTreeFlags(tree, ExcludeTypeTree);
    const bool written = WriteDataTreeToFileBuilder(tree, builder);
    EndFileDataTreeWriting(tree);
    return EndFileRawToWriter(builder, writer.get()) && written;
}

bool ConvertFileToRaw(const char* sourceName, const char* destinationName) {
    const OwnedFile file(ReadEntireFile(sourceName));
    if (!file) {
        LogWarning(LogOrigin::FileReading, "Unable to read %s for raw conversion.", sourceName);
        return false;
    }
    return ConvertFileInfoToRaw(GetFileInfo(file.get()), destinationName);
}

}  // namespace sinew
