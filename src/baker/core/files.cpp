#include "baker/core/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace baker {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;

    std::string bytes(size, '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(FolderOf(path), error);

    std::random_device entropy;
    const std::string temporary = FolderOf(path) + "." + std::to_string(entropy()) + std::to_string(entropy());
    std::ofstream file(temporary, std::ios::binary);
    file.write(bytes.data(), std::ssize(bytes));
    file.close();
    if (file) {
        fs::rename(temporary, path, error);
        if (!error) return true;
    }
    fs::remove(temporary, error);
    return false;
}

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error) && !entry->path().filename().string().starts_with('.')) {
            files.push_back(entry->path().lexically_relative(folder).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FolderOf(std::string_view path) {
    return std::string(path.substr(0, path.rfind('/') + 1));
}

std::string StemOf(std::string_view path) {
    path.remove_prefix(path.rfind('/') + 1);
    return std::string(path.substr(0, path.find('.')));
}

std::string ResolveReference(std::string_view from, std::string_view reference) {
    const fs::path path =
        reference.starts_with('/') ? fs::path(reference.substr(1)) : FolderOf(from) / fs::path(reference);
    return path.lexically_normal().generic_string();
}

}  // namespace baker
