#include "sinew/file/write/data_tree_writer.h"

#include "sinew/file/write/tree_write.h"

namespace sinew {

int32_t sinew_file_data_tree_writer::SectionOf(const void* address, int32_t usual) const {
    if (const auto tied = sectionForObject.find(address); tied != sectionForObject.end()) return tied->second;
    const int32_t source = sourceFile ? GetFileSectionOfLoadedObject(sourceFile, address) : -1;
    return source >= 0 ? source : usual;
}

int32_t sinew_file_data_tree_writer::SectionForObjectsOf(const TypeDefinition* type) const {
    const auto chosen = sectionForType.find(type);
    return chosen != sectionForType.end() ? chosen->second : objectSection;
}

sinew_file_data_tree_writer* BeginFileDataTreeWriting(const TypeDefinition* rootType, const void* root,
                                                      int32_t defaultTypeSection, int32_t defaultObjectSection) {
    if (!RequireNotNull(rootType, LogOrigin::DataType, "RootObjectTypeDefinition") ||
        !RequireNotNull(root, LogOrigin::DataType, "RootObject")) {
        return nullptr;
    }
    auto* writer = New<sinew_file_data_tree_writer>();
    if (!writer) return nullptr;
    writer->rootType = rootType;
    writer->root = root;
    writer->typeSection = defaultTypeSection;
    writer->objectSection = defaultObjectSection;
    return writer;
}

void EndFileDataTreeWriting(sinew_file_data_tree_writer* writer) {
    Delete(writer);
}

void SetFileDataTreeFlags(sinew_file_data_tree_writer* writer, uint32_t flags) {
    writer->flags = flags;
}

void SetFileWriterStringCallback(sinew_file_data_tree_writer* writer, sinew_file_string_callback callback, void* data) {
    writer->stringCallback = callback;
    writer->stringCallbackData = data;
}

void SetFileSectionForObjectsOfType(sinew_file_data_tree_writer* writer, const TypeDefinition* type, int32_t section) {
    (type ? writer->sectionForType[type] : writer->typeSection) = section;
}

void SetFileSectionForObject(sinew_file_data_tree_writer* writer, const void* object, int32_t section) {
    writer->sectionForObject[object] = section;
}

void PreserveObjectFileSections(sinew_file_data_tree_writer* writer, const sinew_file* sourceFile) {
    if (RequireNotNull(sourceFile, LogOrigin::DataType, "SourceFile")) writer->sourceFile = sourceFile;
}

bool WriteDataTreeToFileBuilder(sinew_file_data_tree_writer* writer, sinew_file_builder* builder) {
    if (!RequireNotNull(builder, LogOrigin::FileWriting, "Builder")) return false;
    StringTable* strings = NewStringTable();
    if (!strings) {
        LogError(LogOrigin::FileWriting, "Unable to create file string table builder");
        return false;
    }
    TreeWrite(*writer, builder, strings).Run();
    FreeStringTable(strings);
    return true;
}

bool WriteDataTreeToFile(sinew_file_data_tree_writer* writer, uint32_t typeTag, const FileMagicValue& magic,
                         const char* fileName, int32_t sectionCount) {
    sinew_file_builder* builder = BeginFile(sectionCount, typeTag, magic, ".", "WriteDataTreeToFile");
    if (!builder) {
        LogError(LogOrigin::FileWriting, "Unable to create file writing buffer");
        return false;
    }
    const bool written = WriteDataTreeToFileBuilder(writer, builder);
    if (!written) LogError(LogOrigin::FileWriting, "Unable to write tree contents to file buffer");
    if (!EndFile(builder, fileName)) {
        LogError(LogOrigin::FileWriting, "Unable to write buffer to file");
        return false;
    }
    return written;
}

}  // namespace sinew
