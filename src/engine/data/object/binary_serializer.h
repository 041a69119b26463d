#pragma once

#include <unordered_set>
#include <vector>

#include "engine/data/object/field_tree.h"
#include "engine/data/object/serializer.h"

namespace orvandel {

/// Collects an object's fields as they are stored in a cast.
class BinarySerializerFromObject final : public Serializer {
public:
    BinarySerializerFromObject() : Serializer(Direction::Writing), openGroups(1) {}

    bool BeginGroup(std::string_view name) override;
    void EndGroup() override;

    const std::vector<FieldNode>& GetFields() const { return openGroups.front().children; }

private:
    bool VisitNumbers(std::string_view key, std::span<double> numbers) override;
    bool VisitText(std::string_view key, String& text) override;

    std::vector<FieldNode> openGroups;
};

/// Fills an object from stored fields, which must outlive it. A stored field answers only a visit of its own shape:
/// three numbers do not fill a colour, nor a number a text.
class BinarySerializerToObject final : public Serializer {
public:
    explicit BinarySerializerToObject(const std::vector<FieldNode>& fields, String sourceName = {});

    bool BeginGroup(std::string_view name) override;
    void EndGroup() override;

    /// The stored fields and groups that no visit has asked for, as "Group/Key".
    std::vector<String> GetUnread() const;

private:
    struct OpenGroup {
        std::span<const FieldNode> fields;
        /// Everything before this has been read, so that fields visited in stored order are found at once.
        size_t firstUnread = 0;
    };

    bool VisitNumbers(std::string_view key, std::span<double> numbers) override;
    bool VisitText(std::string_view key, String& text) override;

    const FieldNode* Take(std::string_view key, FieldNode::Kind kind, size_t numberCount = 0);
    void CollectUnread(std::span<const FieldNode> fields, const std::string& prefix, std::vector<String>& unread) const;

    std::vector<OpenGroup> openGroups;
    std::unordered_set<const FieldNode*> taken;
};

}  // namespace orvandel
