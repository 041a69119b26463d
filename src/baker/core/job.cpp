#include "baker/core/job.h"

#include <algorithm>

#include "baker/core/files.h"
#include "baker/core/hash.h"
#include "baker/core/words.h"

namespace baker {

std::optional<std::string> Job::Read(const std::string& path, const Location& wantedAt) {
    auto bytes = ReadFile(content.PathOnDisk(path));
    if (!bytes) {
        Fail(wantedAt, "cannot read " + path);
        return std::nullopt;
    }
    // Hashed from these very bytes: a file that is saved during the bake must not poison the cache.
    inputs.insert({Input::Kind::File, path, HashOf(*bytes)});
    return bytes;
}

bool Job::Exists(const std::string& path) {
    const std::string hash = content.HashOfInput(Input::Kind::File, path);
    inputs.insert({Input::Kind::File, path, hash});
    return hash != Content::kAbsent;
}

std::vector<std::string> Job::List(std::string_view folder, std::string_view suffix) {
    const std::string pattern = std::string(folder) + '*' + std::string(suffix);
    inputs.insert({Input::Kind::Listing, pattern, content.HashOfInput(Input::Kind::Listing, pattern)});
    return content.List(folder, suffix);
}

void Job::Write(std::string_view path, std::string_view bytes) {
    const std::string inside = ResolveReference("", ToLower(path));
    if (inside.empty() || inside.starts_with("..")) {
        Fail({}, "\"" + std::string(path) + "\" is not a path inside the data");
        return;
    }
    outputs.push_back({inside, std::string(bytes)});
}

void Job::Write(std::string_view path, std::span<const uint8_t> bytes) {
    Write(path, AsText(bytes));
}

bool Job::Fail(const Location& where, std::string_view message) {
    std::string error = "content/" + (where.file.empty() ? name : where.file);
    if (where.line > 0) error += ":" + std::to_string(where.line);
    error += ": " + std::string(message);

    // A mistake inside a loop is still one mistake.
    if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(std::move(error));
    return false;
}

}  // namespace baker
