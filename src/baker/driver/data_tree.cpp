#include "baker/driver/data_tree.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "baker/core/files.h"
#include "engine/data/files/pack.h"

namespace baker {

namespace fs = std::filesystem;

DataTree::DataTree(const std::string& buildFolder, const Cache& cache, std::span<const Product> products,
                   const std::string& packerFingerprint)
    : cache(cache),
      products(products),
      looseFolder(buildFolder + "/baked/"),
      packPath(buildFolder + "/DvdPc/data/data.dat"),
      listPath(buildFolder + "/baked.list"),
      list(packerFingerprint + '\n') {
    for (const Product& product : products) list += product.hash + ' ' + product.path + '\n';
}

bool DataTree::IsUpToDate() const {
    std::error_code error;
    const auto isLoose = [&](const Product& product) { return fs::exists(looseFolder + product.path, error); };
    return ReadFile(listPath) == list && fs::exists(packPath, error) &&
           std::all_of(products.begin(), products.end(), isLoose);
}

bool DataTree::Write() const {
    // The list goes first and comes back last, so an interrupted bake is never taken for a finished one.
    std::error_code error;
    fs::remove(listPath, error);
    return WriteLooseFiles() && WritePack() && ReplaceFile(listPath, list);
}

bool DataTree::WriteLooseFiles() const {
    std::error_code error;
    std::set<std::string_view> wanted;
    for (const Product& product : products) wanted.insert(product.path);
    for (const std::string& file : FilesBelow(looseFolder)) {
        if (!wanted.contains(file)) fs::remove(looseFolder + file, error);
    }

    for (const Product& product : products) {
        const std::string source = cache.PlainPath(product);
        const std::string target = looseFolder + product.path;
        if (fs::equivalent(source, target, error)) continue;

        // A link costs neither time nor space, but cannot reach another disk.
        fs::create_directories(FolderOf(target), error);
        fs::remove(target, error);
        fs::create_hard_link(source, target, error);
        if (error && !fs::copy_file(source, target, error)) return false;
    }
    return true;
}

bool DataTree::WritePack() const {
    std::vector<orvandel::PackEntry> entries;
    for (const Product& product : products) {
        std::error_code error;
        const auto size = fs::file_size(cache.PlainPath(product), error);
        const auto stored = ReadFile(cache.PackedPath(product));
        if (error || !stored) return false;
        entries.push_back({product.path, static_cast<uint32_t>(size), {stored->begin(), stored->end()}});
    }
    return ReplaceFile(packPath, AsText(orvandel::EncodePack(std::move(entries))));
}

}  // namespace baker
