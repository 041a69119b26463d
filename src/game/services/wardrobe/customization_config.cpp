#include "game/services/wardrobe/customization_config.h"

#include <algorithm>

#include "engine/data/object/serializer.h"

namespace tavrolo {
namespace {

void SerializeFile(Serializer& serializer, std::string_view groupName, String& fileName) {
    const Serializer::Group group(serializer, groupName);
    serializer.Field("Filename", fileName);
}

template <class T>
const T& AtOrFirst(const std::vector<T>& list, int index) {
    static const T kBlank;
    if (list.empty()) return kBlank;
    return list[index >= 0 && index < std::ssize(list) ? index : 0];
}

}  // namespace

void CustomizationConfig::ColorConfig::Serialize(Serializer& serializer) {
    SerializeFile(serializer, "Texture High", textureHigh);
    SerializeFile(serializer, "Texture Low", textureLow);
    serializer.Field("IconColor", iconColor);
}

void CustomizationConfig::MeshConfig::Serialize(Serializer& serializer) {
    SerializeFile(serializer, "Mesh High", meshHigh);
    SerializeFile(serializer, "Mesh Low", meshLow);
    serializer.List("ColorConfigs", colorConfigs);
}

void CustomizationConfig::Serialize(Serializer& serializer) {
    serializer.List("MeshConfigs", meshConfigs);
}

const CustomizationConfig::ColorConfig& CustomizationConfig::MeshConfig::GetColorConfig(int index) const {
    return AtOrFirst(colorConfigs, index);
}

const CustomizationConfig::MeshConfig& CustomizationConfig::GetMeshConfig(int index) const {
    return AtOrFirst(meshConfigs, index);
}

bool CustomizationConfig::IsComplete() const {
    const auto lacksColors = [](const MeshConfig& mesh) { return mesh.colorConfigs.empty(); };
    return !meshConfigs.empty() && std::none_of(meshConfigs.begin(), meshConfigs.end(), lacksColors);
}

}  // namespace tavrolo
