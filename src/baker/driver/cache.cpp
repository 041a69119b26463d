#include "baker/driver/cache.h"

#include <filesystem>

#include "baker/core/files.h"
#include "baker/core/hash.h"
#include "baker/core/words.h"
#include "engine/data/files/pack.h"

namespace baker {
namespace {

// A record's lines are "tag <tab> hash <tab> name". The tag is this one, or the kind of an input.
constexpr char kProductTag = 'o';

std::string Line(char tag, const std::string& hash, const std::string& name) {
    return std::string{tag, '\t'} + hash + '\t' + name + '\n';
}

}  // namespace

std::optional<std::vector<Product>> Cache::Find(const std::string& key, const Content& content) const {
    const std::string records = folder + "/jobs/" + key + "/";
    for (const std::string& name : FilesBelow(records)) {
        const auto record = ReadFile(records + name);
        if (!record || HashOf(*record) != name) continue;
        if (auto products = Replay(*record, content)) return products;
    }
    return std::nullopt;
}

std::optional<std::vector<Product>> Cache::Replay(const std::string& record, const Content& content) const {
    std::vector<Product> products;
    for (const std::string& line : Split(Trim(record), '\n')) {
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() != 3) return std::nullopt;

        if (line[0] == kProductTag) {
            if (!Holds(products.emplace_back(Product{fields[2], fields[1]}))) return std::nullopt;
        } else if (content.HashOfInput(static_cast<Input::Kind>(line[0]), fields[2]) != fields[1]) {
            return std::nullopt;
        }
    }
    return products;
}

std::optional<std::vector<Product>> Cache::Store(const std::string& key, const Job& job) const {
    std::string record;
    for (const Input& input : job.Inputs()) record += Line(static_cast<char>(input.kind), input.hash, input.name);

    std::vector<Product> products;
    for (const auto& [path, bytes] : job.Outputs()) {
        const Product& product = products.emplace_back(Product{path, HashOf(bytes)});
        record += Line(kProductTag, product.hash, path);
        if (Holds(product)) continue;

        const auto entry = orvandel::PackEntry::Make(path, AsBytes(bytes));
        if (!ReplaceFile(PlainPath(product), bytes) || !ReplaceFile(PackedPath(product), AsText(entry.stored))) {
            return std::nullopt;
        }
    }

    if (!ReplaceFile(folder + "/jobs/" + key + "/" + HashOf(record), record)) return std::nullopt;
    return products;
}

bool Cache::Holds(const Product& product) const {
    std::error_code error;
    return std::filesystem::exists(PlainPath(product), error) && std::filesystem::exists(PackedPath(product), error);
}

}  // namespace baker
