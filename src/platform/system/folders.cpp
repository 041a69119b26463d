#include "platform/system/folders.h"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

std::string UserFolder(const char* variable, const char* defaultBelowHome) {
    // By convention a relative path in these variables is invalid and ignored.
    const char* base = std::getenv(variable);
    if (base && *base == '/') return std::string(base) + "/kestrava";

    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return std::string(home) + defaultBelowHome + "/kestrava";
}

}  // namespace

std::string ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "." : executable.parent_path().string();
}

std::string ConfigFolder() {
    return UserFolder("XDG_CONFIG_HOME", "/.config");
}

std::string UserDataFolder() {
    return UserFolder("XDG_DATA_HOME", "/.local/share");
}

bool EnsureFolderExists(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

}  // namespace platform
