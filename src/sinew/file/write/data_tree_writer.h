#pragma once

/// Saves any tree of typed objects by walking its type definitions. Each object, array and string is written once
/// however often it is reached, and equal types are merged. The tree is only read, must stay as it is while the writer
/// lives, and always gives the same bytes. One writer can fill any number of builders.

#include "sinew/file/write/file_builder.h"

namespace sinew {

struct sinew_file_data_tree_writer;

enum sinew_file_data_tree_flag : uint32_t {
    /// Writes an empty root type. Such a file loads only on the same platform and with the same layouts.
    ExcludeTypeTree = 1,
};

/// Gives the number to store in place of a string, which may be null.
using sinew_file_string_callback = uint32_t (*)(void* data, const char* string);

sinew_file_data_tree_writer* BeginFileDataTreeWriting(const TypeDefinition* rootType, const void* root,
                                                      int32_t defaultTypeSection, int32_t defaultObjectSection);
void EndFileDataTreeWriting(sinew_file_data_tree_writer* writer);

void SetFileDataTreeFlags(sinew_file_data_tree_writer* writer, uint32_t flags);

/// Replaces string members and member names. Give the builder the string database's CRC as well, or a loader will take
/// the numbers for damaged pointers.
void SetFileWriterStringCallback(sinew_file_data_tree_writer* writer, sinew_file_string_callback callback, void* data);

/// For objects reached through single references; an array goes with the object that holds it. A null type stands for
/// the type definitions themselves.
void SetFileSectionForObjectsOfType(sinew_file_data_tree_writer* writer, const TypeDefinition* type, int32_t section);

/// For the object, array or string at that address, however it is reached.
void SetFileSectionForObject(sinew_file_data_tree_writer* writer, const void* object, int32_t section);

/// What lies in a section of the loaded file goes to the section of the same index.
void PreserveObjectFileSections(sinew_file_data_tree_writer* writer, const sinew_file* sourceFile);

/// The builder's own failures show when it is ended.
bool WriteDataTreeToFileBuilder(sinew_file_data_tree_writer* writer, sinew_file_builder* builder);

/// Uncompressed, by way of temporary files in the working directory.
bool WriteDataTreeToFile(sinew_file_data_tree_writer* writer, uint32_t typeTag, const FileMagicValue& magic,
                         const char* fileName, int32_t sectionCount);

}  // namespace sinew
