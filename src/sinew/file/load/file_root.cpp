#include "sinew/core/log.h"
#include "sinew/file/file_info.h"
#include "sinew/file/load/file_info_validation.h"
#include "sinew/file/load/tree_validation.h"
#include "sinew/file/tree_conversion.h"

namespace sinew {
namespace {

constexpr LogOrigin kOrigin = LogOrigin::FileReading;

bool HasTypeTree(const Variant& root) {
    return root.Type && root.Type->Type != MemberType::EndMember;
}

bool RootHasLayout(const sinew_file* file, const Variant& root, const TypeDefinition* type) {
    if (!HasTypeTree(root)) return CheckFileTreeAs(file, type);
    if (DataTypesAreEqual(root.Type, type)) return true;
    LogError(kOrigin, "File's root object does not have the layout that its type tag promises");
    return false;
}

}  // namespace

void* GetFileRootAs(sinew_file* file, const TypeDefinition* type, uint32_t typeTag) {
    if (!RequireNotNull(file, kOrigin, "File")) return nullptr;
    Variant root;
    GetDataTreeFromFile(file, &root);
    const uint32_t fileTag = GetFileTypeTag(file);
    if (file->CheckedRootType == type) return fileTag == typeTag ? root.Object.Get() : file->ConversionBuffer;

    if (!root.Object || !CheckFileTree(file)) return nullptr;
    // Until they are remapped, the strings are indices into a database: reading them as text would go anywhere.
    if (!Require(file->Header->StringDatabaseCRC == 0, kOrigin, "Header->StringDatabaseCRC == 0")) return nullptr;
    if (fileTag == typeTag) {
        if (!RootHasLayout(file, root, type)) return nullptr;
        file->CheckedRootType = type;
        return root.Object;
    }

    if (!Require(!file->ConversionBuffer, kOrigin, "File.ConversionBuffer == 0")) return nullptr;
    LogWarning(kOrigin,
               "File has run-time type tag of 0x%x, which doesn't match this version of Sinew (0x%x).  Automatic "
               "conversion will be attempted.",
               fileTag, typeTag);
    if (!Require(HasTypeTree(root), kOrigin, "File has a type tree")) return nullptr;
    file->ConversionBuffer = ConvertTreeToNewMemory(root.Type, root.Object, type);
    if (file->ConversionBuffer) file->CheckedRootType = type;
    return file->ConversionBuffer;
}

sinew_file_info* GetFileInfo(sinew_file* file) {
    auto* info = static_cast<sinew_file_info*>(GetFileRootAs(file, FileInfoType));
    if (!info || file->FileInfoIsChecked) return info;
    if (!Require(file->Header->StringDatabaseCRC == 0, kOrigin, "Header->StringDatabaseCRC == 0")) return nullptr;
    // A caller who leaves sections out knows what is missing; the checks would take it for damage.
    file->FileInfoIsChecked = !IsEntirelyLoaded(file) || FileInfoIsValid(*info);
    return file->FileInfoIsChecked ? info : nullptr;
}

}  // namespace sinew
