#include "engine/data/cast/cast_tree.h"

#include "engine/data/files/file_system.h"
#include "engine/data/files/path.h"
#include "engine/foundation/log.h"

namespace orvandel {

Cast* CastTree::GetOrCreateCast(std::string_view path) {
    Cast* cast = &root;
    while (!path.empty()) cast = &cast->GetOrCreateSubCast(TakeComponent(path));
    return cast;
}

Cast* CastTree::FindCast(std::string_view path) {
    Cast* cast = &root;
    while (cast && !path.empty()) cast = cast->FindSubCast(TakeComponent(path));
    return cast;
}

bool CastTree::DeleteCast(std::string_view path) {
    Cast* parent = FindCast(GetDirectory(path));
    return parent && parent->DeleteSubCast(GetFileName(path));
}

bool CastTree::Load(std::string_view path, std::vector<String>* unread) {
    Cast* cast = FindCast(path);
    return cast && Load(*cast, unread);
}

bool CastTree::Load(Cast& cast, std::vector<String>* unread) const {
    const FileSystem& files = FileSystem::Instance();
    const String fileName = files.ResolvePath(cast.GetFileName() + ".bin");
    const auto bytes = files.ReadFile(fileName);
    const auto document = bytes ? DecodeCast(*bytes, fileName) : std::nullopt;
    if (!document) return false;

    std::vector<String> leftOver = cast.Fill(*document, fileName);
    if (reportUnread) {
        for (const String& key : leftOver) DebugPrint("%s: nothing reads \"%s\"", fileName.c_str(), key.c_str());
    }
    if (unread) *unread = std::move(leftOver);
    return true;
}

void CastManager::Shutdown() {
    // Destroyed after the lock is released, because members may ask for the tree as they go.
    std::unique_ptr<CastTree> doomed;
    std::lock_guard lock(mutex);
    doomed = std::move(tree);
}

CastTree& CastManager::GetTree() {
    std::lock_guard lock(mutex);
    if (!tree) tree = std::make_unique<CastTree>();
    return *tree;
}

}  // namespace orvandel
