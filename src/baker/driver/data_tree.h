#pragma once

#include <span>
#include <string>

#include "baker/driver/cache.h"

namespace baker {

/// What a bake leaves in the build folder: the pack that the game runs from, the same files loose in "baked" for
/// people and tests to look at, and "baked.list", which says what the two hold. The cache and the products must
/// outlive this object.
class DataTree {
public:
    /// A new `packerFingerprint` makes the pack outdated even if no product has changed.
    DataTree(const std::string& buildFolder, const Cache& cache, std::span<const Product> products,
             const std::string& packerFingerprint);

    bool IsUpToDate() const;

    /// Also removes the loose files that nothing makes any more.
    bool Write() const;

private:
    bool WriteLooseFiles() const;
    bool WritePack() const;

    const Cache& cache;
    std::span<const Product> products;
    std::string looseFolder;
    std::string packPath;
    std::string listPath;
    std::string list;
};

}  // namespace baker
