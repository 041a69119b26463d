#include "sinew/file/load/file_info_validation.h"

#include <algorithm>

#include "sinew/core/log.h"
#include "sinew/mesh/mesh_validation.h"

namespace sinew {
namespace {

template <class T, class Check>
bool AllAreValid(const RefArray<T>& list, const char* name, Check isValid) {
    return std::all_of(list.begin(), list.end(), [&](const T* item) {
        return RequireNotNull(item, LogOrigin::FileReading, name) && isValid(*item);
    });
}

}  // namespace

bool FileInfoIsValid(const sinew_file_info& info) {
    return AllAreValid(info.Skeletons, "Skeleton", SkeletonIsValid) && AllAreValid(info.Meshes, "Mesh", MeshIsValid) &&
           AllAreValid(info.Models, "Model", ModelIsValid);
}

}  // namespace sinew
