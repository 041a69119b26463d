#pragma once

/// A .snw file in memory: a block for each section, with its pointers patched so that the objects can be used where
/// they lie. Loading checks everything that the file says about itself, and gives null, after logging why, rather than
/// a tree that is unsafe to walk. What a file hands out dies with the section that holds it.

#include "sinew/file/file_format.h"
#include "sinew/file/io/file_reader.h"
#include "sinew/types/data_type.h"

namespace sinew {

struct sinew_file_info;

struct sinew_file {
    bool IsByteReversed;
    FileHeader* Header;  // In this platform's byte order, followed by the section table.
    FileMagicValue* SourceMagicValue;
    int32_t SectionCount;
    void** Sections;         // Null for one that is empty or not loaded.
    bool* Marshalled;        // The section needs no more byte-order work.
    bool* IsUserMemory;      // The section's block is the caller's to free.
    void* ConversionBuffer;  // The root in the current layout, when the file has an older one.

    // What has been checked, so that it is not checked again after sections have been freed.
    bool TreeIsChecked;
    const TypeDefinition* CheckedRootType;
    bool FileInfoIsChecked;
};

sinew_file* ReadEntireFile(const char* fileName);

/// The memory is copied, not kept.
sinew_file* ReadEntireFileFromMemory(int32_t memorySize, const void* memory);
sinew_file* ReadEntireFileFromReader(sinew_file_reader* reader);

void FreeFileSection(sinew_file* file, int32_t sectionIndex);
void FreeAllFileSections(sinew_file* file);

/// Null is ignored.
void FreeFile(sinew_file* file);

struct FileDeleter {
    void operator()(sinew_file* file) const { FreeFile(file); }
};

using OwnedFile = std::unique_ptr<sinew_file, FileDeleter>;

/// The root object in the layout that the file gives for it.
void GetDataTreeFromFile(const sinew_file* file, Variant* result);

/// The root object in the given layout: as it lies when the file has the given tag, otherwise converted, once, with a
/// warning. Null when the root is not what its tag promises.
void* GetFileRootAs(sinew_file* file, const TypeDefinition* type, uint32_t typeTag = kCurrentTypeTag);

/// The root object as file info, with its skeletons, meshes and curves checked for sense as well. A file that uses a
/// string database must have been remapped.
sinew_file_info* GetFileInfo(sinew_file* file);

uint32_t GetFileTypeTag(const sinew_file* file);

/// -1 when no loaded section holds the address.
int32_t GetFileSectionOfLoadedObject(const sinew_file* file, const void* address);

/// Null when the section has no block.
void* ResolveSectionReference(const sinew_file* file, SectionReference reference);

/// Every section that has any data is in memory.
bool IsEntirelyLoaded(const sinew_file* file);

/// Over the sections as they lie in memory, patched pointers included.
uint32_t GetInMemoryFileCRC(const sinew_file* file);

/// Loading does not compare the CRC; this does.
bool FileCRCIsValid(const char* fileName);

}  // namespace sinew
