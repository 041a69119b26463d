#include "game/stage/level/elements/general_game_element.h"

#include "engine/data/files/path.h"
#include "engine/foundation/random.h"
#include "engine/render/resources/texture_manager.h"
#include "engine/render/shaders/shader_manager.h"
#include "game/stage/models/animated_model.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "game/stage/shaders/shader_utility.h"

namespace tavrolo {
namespace {

/// Beside the folder `folderWord`, or else beside the model.
String FindTextureFolder(const String& modelFile, std::string_view folderWord) {
    const int cut = modelFile.FindNoCase(folderWord);
    return (cut < 0 ? GetDirectory(modelFile) : modelFile.Left(cut)) + "Textures/";
}

Ref<Texture> LoadColorMap(const MaterialRequest& request, const String& folder) {
    Ref<Texture> texture;
    for (const MaterialShaderAssembly::Parameter& parameter : request.parameters) {
        if (!parameter.kind.StartsWith("Texture") || !parameter.usage.StartsWith("color")) continue;
        texture = TextureManager::Instance().LoadTexture(MakeMapPath(folder, parameter.value.GetOr(String())));
    }
    return texture;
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
    GameModel(const String& modelFile, const String& animationFile, std::string_view folderWord) {
        const String folder = FindTextureFolder(modelFile, folderWord);
        const ScopedMaterialCallback callback(
            [&](const MaterialRequest& request, Ref<ShaderMaterial>& material, Ref<Shader>& shader) {
                material = MakeRef<TextureColorShaderMaterial>(LoadColorMap(request, folder));
                shader = ShaderManager::Instance().GetShader("TextureColorShader");
                return true;
            });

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
    void PlayRandomAnimation() {
        control = model->AddControl(animations[RandomGenerator::NextInt(static_cast<int>(animations.size()))]);
    }

    std::unique_ptr<AnimatedModel> model;
    std::vector<AnimationData> animations;
    AnimationControl* control = nullptr;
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
