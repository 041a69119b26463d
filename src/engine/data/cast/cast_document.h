#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/data/object/field_tree.h"

namespace orvandel {

/// What a cast file holds, apart from any class: the baker builds one from XML, and `Cast` loads from and saves to one.
/// The bytes are described in docs/formats.md.
struct CastDocument {
    struct Member {
        String name;
        /// The class to create when the cast has no member of this name. Empty for a member that only fills.
        String className;
        std::vector<FieldNode> fields;

        bool operator==(const Member&) const = default;
    };

    bool operator==(const CastDocument&) const = default;

    /// Only sub-casts need one.
    String name;
    std::vector<Member> members;
    std::vector<CastDocument> subCasts;
};

std::vector<uint8_t> EncodeCast(const CastDocument& document);

/// Refuses damaged bytes with a report that names `fileName`.
std::optional<CastDocument> DecodeCast(std::span<const uint8_t> bytes, const String& fileName);

}  // namespace orvandel
