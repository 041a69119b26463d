#include "platform/system/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool WriteAll(int descriptor, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporarySuffix = ".tmp";

/// "<path>.<thread>.tmp": one per writing thread, so that two threads never write into the same one.
std::string TemporaryPathFor(const std::string& path) {
    return path + "." + std::to_string(gettid()) + std::string(kTemporarySuffix);
}

bool IsTemporaryName(std::string_view name, std::string_view base) {
    if (name.size() < base.size() + kTemporarySuffix.size() || !name.starts_with(base) ||
        !name.ends_with(kTemporarySuffix)) {
        return false;
    }
    name.remove_prefix(base.size());
    name.remove_suffix(kTemporarySuffix.size());
    if (name.size() < 2 || name[0] != '.') return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A rename is durable only once the folder that holds it is.
void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::Open(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return nullptr;

    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<ReadOnlyFile>(new ReadOnlyFile(descriptor, static_cast<std::uint64_t>(status.st_size)));
}

ReadOnlyFile::~ReadOnlyFile() {
    close(descriptor);
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<std::byte> destination) const {
    std::size_t done = 0;
    while (done < destination.size()) {
        const ssize_t count =
            pread(descriptor, destination.data() + done, destination.size() - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        done += static_cast<std::size_t>(count);
    }
    return done;
}

bool FileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::optional<std::vector<std::byte>> ReadWholeFile(const std::string& path) {
    const auto file = ReadOnlyFile::Open(path);
    if (!file) return std::nullopt;

    std::vector<std::byte> contents(file->Size());
    if (file->ReadAt(0, contents) != contents.size()) return std::nullopt;
    return contents;
}

bool ReplaceFile(const std::string& path, std::span<const std::byte> contents) {
    const std::string temporary = TemporaryPathFor(path);
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;

    const bool written = WriteAll(descriptor, contents) && fsync(descriptor) == 0;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

void RemoveLeftoverTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string base = target.filename().string();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // A link is left alone: it was not made here, whatever its name.
        std::error_code statusError;
        if (entry->symlink_status(statusError).type() != fs::file_type::regular) continue;
        if (IsTemporaryName(entry->path().filename().string(), base)) unlink(entry->path().c_str());
    }
}

}  // namespace platform
