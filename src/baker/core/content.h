#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace baker {

/// Something that a job looked at, and what it found there.
struct Input {
    enum class Kind : char { File = 'f', Listing = 'l' };

    Kind kind;
    std::string name;  ///< A path, or for a listing "folder*suffix".
    std::string hash;

    auto operator<=>(const Input&) const = default;
};

/// The folder of authored sources as it is when a bake starts. Paths are relative to it, except the absolute ones
/// of packaged material such as fonts. Safe to share between threads.
class Content {
public:
    explicit Content(std::string folder);

    /// The files at any depth below `folder` ("" for all) whose names end in `suffix`, sorted.
    std::vector<std::string> List(std::string_view folder, std::string_view suffix) const;

    std::string PathOnDisk(const std::string& path) const;

    /// What the file or listing holds now. Each is hashed once in a bake.
    std::string HashOfInput(Input::Kind kind, const std::string& name) const;

    /// The hash of a file that does not exist.
    static constexpr std::string_view kAbsent = "absent";

private:
    std::string root;
    std::vector<std::string> files;
    mutable std::mutex mutex;
    mutable std::map<std::string, std::string> fileHashes;
};

}  // namespace baker
