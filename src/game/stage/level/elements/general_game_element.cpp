#include "game/stage/level/elements/general_game_element.h"

#include <functional>

#include "engine/data/files/path.h"
#include "engine/foundation/random.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/models/animated_model.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {
namespace {

/// The model's path up to the folder `folderWord`, or else its folder.
String FindFolder(const String& modelFile, std::string_view folderWord) {
    const int cut = modelFile.FindNoCase(folderWord);
    return cut < 0 ? GetDirectory(modelFile) : modelFile.Left(cut);
}

/// Offers `take` the names "<stem><i>", from 0 or 1, until it refuses one.
template <class Take>
void TakeNumbered(const String& stem, Take take) {
    take(stem + "0");
    for (int number = 1; take(stem + std::to_string(number));) ++number;
}

}  // namespace

class GeneralGameElement::GameModel : NonCopyable {
public:
    GameModel(const String& modelFile, const String& animationFile, std::string_view folderWord)
        : folder(FindFolder(modelFile, folderWord)) {
        const ScopedMaterialCallback callback(std::bind_front(&GameModel::CreateMaterial, this));
        const ModelData data = SinewResourceManager::Instance().LoadModel(modelFile);
        if (!data) return;
        model = data.InstantiateAnimated();
        AddAnimations(animationFile);
    }

    void AddAnimations(std::string_view animationFile) {
        const Ref<SinewFile> file = SinewResourceManager::Instance().LoadFile(animationFile);
        if (!file || !model) return;
        for (int i = 0; i < file->GetAnimationCount(); ++i) animations.push_back(file->GetAnimationData(i));
        if (!control && !animations.empty()) PlayRandomAnimation();
    }

    void Update(float dt) {
        if (!model) return;
        model->Advance(dt);
        model->UpdateBoundingBox();
        if (control && control->GetLocalDuration() <= control->GetLocalClock()) {
            model->RemoveControl(control);
            PlayRandomAnimation();
        }
    }

    void Submit() {
        if (model) model->Submit();
    }

private:
    /// Plain textured: the colour map, the last one named, from the folder "Textures" beside that of the model.
    bool CreateMaterial(const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader) const {
        const String textures = folder + "Textures/";
        Ref<Texture> texture;
        for (const MaterialShaderAssembly::Parameter& parameter : request.parameters) {
            if (!parameter.kind.StartsWith("Texture") || !parameter.usage.StartsWith("color")) continue;
            // Only the extension changes, so a name that holds "timg" elsewhere keeps it.
            String name = parameter.value.GetOr(String());
            name.ReplaceNoCase(".timg", ".tga", 0, false);
            texture = TextureManager::Instance().LoadTexture(textures + name);
        }
        material = MakeRef<TextureColorShaderMaterial>(std::move(texture));
        shader = ShaderManager::Instance().GetShader("TextureColorShader");
        return true;
    }

    void PlayRandomAnimation() {
        control = model->AddControl(animations[RandomGenerator::NextInt(static_cast<int>(animations.size()))]);
    }

    std::unique_ptr<AnimatedModel> model;
    std::vector<AnimationData> animations;
    AnimationControl* control = nullptr;
    /// The model's path up to its folder, which has "Textures" beside it.
    String folder;
};

bool GeneralGameElement::ModelExists(std::string_view modelFile) {
    return SinewResourceManager::Instance().FileExists(modelFile);
}

std::unique_ptr<GeneralGameElement> GeneralGameElement::CreateWithModel(const String& modelFile) {
    auto element = std::make_unique<GeneralGameElement>();
    element->gameModel = std::make_unique<GameModel>(modelFile, modelFile, "Props");
    return element;
}

std::unique_ptr<GeneralGameElement> GeneralGameElement::CreateWithModelAndAnimations(const String& modelFile,
                                                                                     const String& animationFile) {
    auto element = std::make_unique<GeneralGameElement>();
    element->gameModel = std::make_unique<GameModel>(modelFile, animationFile, "Meshes");
    return element;
}

GeneralGameElement::GeneralGameElement() = default;
GeneralGameElement::~GeneralGameElement() = default;

bool GeneralGameElement::AddAnimations(std::string_view animationFile) {
    if (!SinewResourceManager::Instance().FileExists(animationFile)) return false;
    if (gameModel) gameModel->AddAnimations(animationFile);
    return true;
}

void GeneralGameElement::Update(float dt) {
    if (gameModel) gameModel->Update(dt);
}

void GeneralGameElement::Render(RendererInterface& /*renderer*/) {
    if (gameModel) gameModel->Submit();
}

Props LoadProps(const String& levelName) {
    Props props;
    TakeNumbered("[PP]/Common/Levels/" + levelName + "/Props/" + levelName + "_model", [&](const String& model) {
        if (!GeneralGameElement::ModelExists(model + ".snw")) return false;
        props.push_back(GeneralGameElement::CreateWithModel(model + ".snw"));
        TakeNumbered(model + "_animation",
                     [&](const String& animation) { return props.back()->AddAnimations(animation + ".snw"); });
        return true;
    });
    return props;
}

}  // namespace tavrolo
