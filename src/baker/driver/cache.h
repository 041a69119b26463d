#pragma once

#include <optional>
#include <string>
#include <vector>

#include "baker/core/job.h"

namespace baker {

/// A baked file: where it goes in the data, and the hash under which the cache holds its bytes.
struct Product {
    std::string path;
    std::string hash;
};

/// The results of earlier jobs, in a folder that any number of bakers may share at once, and that may be deleted
/// between bakes. A file in it is named for what it holds and appears whole or not at all, so no lock is needed:
///
///     jobs/<key>/<hash>    the inputs and products of one run; a key has one for each version of the inputs
///     files/<hash>         the bytes of a product
///     files/<hash>.packed  the same as the pack stores them, so that repacking compresses nothing
class Cache {
public:
    explicit Cache(std::string folder) : folder(std::move(folder)) {}

    /// The products of a run whose inputs were what they are now.
    std::optional<std::vector<Product>> Find(const std::string& key, const Content& content) const;

    /// Keeps what a job made. Nothing is returned if the folder cannot be written.
    std::optional<std::vector<Product>> Store(const std::string& key, const Job& job) const;

    std::string PlainPath(const Product& product) const { return folder + "/files/" + product.hash; }
    std::string PackedPath(const Product& product) const { return PlainPath(product) + ".packed"; }

private:
    std::optional<std::vector<Product>> Replay(const std::string& record, const Content& content) const;
    bool Holds(const Product& product) const;

    std::string folder;
};

}  // namespace baker
