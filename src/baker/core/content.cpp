#include "baker/core/content.h"

#include "baker/core/files.h"
#include "baker/core/hash.h"

namespace baker {

Content::Content(std::string folder) : root(std::move(folder)), files(FilesBelow(root)) {}

std::vector<std::string> Content::List(std::string_view folder, std::string_view suffix) const {
    std::string prefix(folder);
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';

    std::vector<std::string> found;
    for (const std::string& file : files) {
        if (file.starts_with(prefix) && file.ends_with(suffix)) found.push_back(file);
    }
    return found;
}

std::string Content::PathOnDisk(const std::string& path) const {
    return path.starts_with('/') ? path : root + "/" + path;
}

std::string Content::HashOfInput(Input::Kind kind, const std::string& name) const {
    if (kind == Input::Kind::Listing) {
        const size_t star = name.find('*');
        std::string names;
        for (const std::string& file : List(name.substr(0, star), name.substr(star + 1))) names += file + '\n';
        return HashOf(names);
    }

    const std::scoped_lock lock(mutex);
    std::string& hash = fileHashes[name];
    if (hash.empty()) {
        const auto bytes = ReadFile(PathOnDisk(name));
        hash = bytes ? HashOf(*bytes) : kAbsent;
    }
    return hash;
}

}  // namespace baker
