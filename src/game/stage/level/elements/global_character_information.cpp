#include "game/stage/level/elements/global_character_information.h"

namespace tavrolo {
namespace {

void SerializeStringListMap(Serializer& serializer, const String& name, std::map<String, std::vector<String>>& map) {
    const Serializer::Group group(serializer, name);
    std::vector<std::pair<String, std::vector<String>>> entries(map.begin(), map.end());
    entries.resize(serializer.Count(name + "_count", entries.size()));

    map.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto& [key, list] = entries[i];
        serializer.Field(name + "_key" + std::to_string(i), key);
        serializer.List(name + "_value" + std::to_string(i), list);
        map[key] = std::move(list);
    }
}

}  // namespace

void GlobalCharacterInformation::Serialize(Serializer& serializer) {
    serializer.Field("Character name", characterName);
    serializer.Field("Model name", modelName);
    serializer.Field("Visem animation", visemAnimation);
    SerializeStringListMap(serializer, "Animation Sections", animationSections);
}

bool GlobalCharacterInformation::GetVisemAnimation(String& name) const {
    name = visemAnimation;
    return !name.empty();
}

bool GlobalCharacterInformation::GetAnimationSection(const String& section, std::vector<String>& names) const {
    const auto found = animationSections.find(section);
    names.clear();
    if (found == animationSections.end()) return false;
    names = found->second;
    return true;
}

bool GlobalCharacterInformation::GetAnimationSectionNames(std::vector<String>& sections) const {
    sections.clear();
    for (const auto& [section, names] : animationSections) sections.push_back(section);
    return !sections.empty();
}

}  // namespace tavrolo
