#include "engine/data/object/binary_serializer.h"

#include <algorithm>
#include <cassert>

namespace orvandel {

bool BinarySerializerFromObject::BeginGroup(std::string_view name) {
    openGroups.push_back(FieldNode::Group(String(name)));
    return true;
}

void BinarySerializerFromObject::EndGroup() {
    assert(openGroups.size() > 1);
    FieldNode finished = std::move(openGroups.back());
    openGroups.pop_back();
    openGroups.back().children.push_back(std::move(finished));
}

bool BinarySerializerFromObject::VisitNumbers(std::string_view key, std::span<double> numbers) {
    openGroups.back().children.push_back(FieldNode::Numbers(String(key), {numbers.begin(), numbers.end()}));
    return true;
}

bool BinarySerializerFromObject::VisitText(std::string_view key, String& text) {
    openGroups.back().children.push_back(FieldNode::Text(String(key), text));
    return true;
}

BinarySerializerToObject::BinarySerializerToObject(const std::vector<FieldNode>& fields, String sourceName)
    : Serializer(Direction::Reading, std::move(sourceName)), openGroups{{.fields = fields}} {}

bool BinarySerializerToObject::BeginGroup(std::string_view name) {
    const FieldNode* group = Take(name, FieldNode::Kind::Group);
    openGroups.push_back(group ? OpenGroup{.fields = group->children} : OpenGroup{});
    return group != nullptr;
}

void BinarySerializerToObject::EndGroup() {
    assert(openGroups.size() > 1);
    openGroups.pop_back();
}

bool BinarySerializerToObject::VisitNumbers(std::string_view key, std::span<double> numbers) {
    const FieldNode* field = Take(key, FieldNode::Kind::Numbers, numbers.size());
    if (field) std::copy(field->numbers.begin(), field->numbers.end(), numbers.begin());
    return field != nullptr;
}

bool BinarySerializerToObject::VisitText(std::string_view key, String& text) {
    const FieldNode* field = Take(key, FieldNode::Kind::Text);
    if (field) text = field->text;
    return field != nullptr;
}

const FieldNode* BinarySerializerToObject::Take(std::string_view key, FieldNode::Kind kind, size_t numberCount) {
    auto& [fields, firstUnread] = openGroups.back();
    while (firstUnread < fields.size() && taken.contains(&fields[firstUnread])) ++firstUnread;
    for (const FieldNode& field : fields.subspan(firstUnread)) {
        const bool fits = field.kind == kind && field.numbers.size() == numberCount && key == field.key;
        if (fits && taken.insert(&field).second) return &field;
    }
    return nullptr;
}

std::vector<String> BinarySerializerToObject::GetUnread() const {
    std::vector<String> unread;
    CollectUnread(openGroups.front().fields, "", unread);
    return unread;
}

void BinarySerializerToObject::CollectUnread(std::span<const FieldNode> fields, const std::string& prefix,
                                             std::vector<String>& unread) const {
    for (const FieldNode& field : fields) {
        if (!taken.contains(&field)) {
            unread.push_back(prefix + field.key);
        } else if (!field.children.empty()) {
            CollectUnread(field.children, prefix + field.key + '/', unread);
        }
    }
}

}  // namespace orvandel
