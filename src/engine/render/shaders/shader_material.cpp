#include "engine/render/shaders/shader_material.h"

namespace orvandel {

String MaterialDescription::Dump() const {
    String text = String::CreateFormatted("Material description for material <%s>:\n", name.CStr());
    text += String::CreateFormatted("#parameters: %d\n", static_cast<int>(parameters.size()));
    int index = 0;
    for (const Parameter& parameter : parameters) {
        text += String::CreateFormatted("Parameter %d: name <%s>, type <%s>\n", index++, parameter.name.CStr(),
                                        parameter.typeName.CStr());
    }
    return text;
}

bool MaterialDescriptionRegistry::Register(std::string_view materialName) {
    const std::lock_guard lock(mutex);
    return parameters.try_emplace(std::string(materialName)).second;
}

void MaterialDescriptionRegistry::AddParameter(std::string_view materialName,
                                               MaterialDescription::Parameter parameter) {
    const std::lock_guard lock(mutex);
    parameters[std::string(materialName)].push_back(std::move(parameter));
}

MaterialDescription MaterialDescriptionRegistry::Describe(std::string_view materialName) const {
    MaterialDescription description{materialName};
    const std::lock_guard lock(mutex);
    if (const auto found = parameters.find(materialName); found != parameters.end()) {
        description.parameters = found->second;
    }
    return description;
}

ShaderMaterial::ShaderMaterial(std::string_view name)
    : name(name), createdDescription(MaterialDescriptionRegistry::Instance().Register(name)) {}

MaterialDescription ShaderMaterial::GetDescription() const {
    return MaterialDescriptionRegistry::Instance().Describe(name);
}

void ShaderMaterial::DeclareTexture(std::string_view parameterName, Ref<Texture>& slot) {
    textureSlots.push_back(&slot);
    Declare(parameterName, "Texture");
}

void ShaderMaterial::Declare(std::string_view parameterName, std::string_view typeName) {
    if (createdDescription) MaterialDescriptionRegistry::Instance().AddParameter(name, {parameterName, typeName});
}

}  // namespace orvandel
