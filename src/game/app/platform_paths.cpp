#include "game/app/platform_paths.h"

#include "engine/data/files/file_system.h"

namespace tavrolo {
namespace {

bool MoveToPlatformFolder(String& resolvedPath) {
    return resolvedPath.Replace("data/common/", "[PFP]/", 0, false) >= 0 ||
           resolvedPath.Replace("dvdpc/common/", "[PFP]/", 0, false) >= 0;
}

}  // namespace

String MapTexturePath(const String& path) {
    String mapped = FileSystem::Instance().ResolvePath(path);
    return MoveToPlatformFolder(mapped) ? ReplaceExtension(mapped, "a2") : String();
}

String MapSinewPath(const String& path) {
    String mapped = FileSystem::Instance().ResolvePath(path);
    MoveToPlatformFolder(mapped);
    return mapped;
}

}  // namespace tavrolo
