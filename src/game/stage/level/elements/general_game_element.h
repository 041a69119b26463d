#pragma once

#include <memory>
#include <string_view>

#include "game/stage/level/elements/game_element.h"

namespace tavrolo {

/// A prop: a model that plays its animations one after another, in random order. Its textures lie in "Textures",
/// beside the folder of the model. Without a model, which is reported, it does nothing; without animations it stands
/// still.
class GeneralGameElement : public GameElement, NonCopyable {
public:
    static bool ModelExists(std::string_view modelFile);
    /// From a folder "Props", with the animations in the same file.
    static std::unique_ptr<GeneralGameElement> CreateWithModel(const String& modelFile);
    /// From a folder "Meshes".
    static std::unique_ptr<GeneralGameElement> CreateWithModelAndAnimations(const String& modelFile,
                                                                            const String& animationFile);

    GeneralGameElement();
    ~GeneralGameElement() override;

    /// False, silently, when there is no such file.
    bool AddAnimations(std::string_view animationFile);

    void Update(float dt) override;
    void Render(RendererInterface& renderer) override;

private:
    class GameModel;

    std::unique_ptr<GameModel> gameModel;
};

using Props = std::vector<std::unique_ptr<GeneralGameElement>>;

/// Every "<level>_model<i>.snw" in the level's folder "Props", each with its "<level>_model<i>_animation<j>.snw". The
/// numbers run without gaps from 0 or from 1.
Props LoadProps(const String& levelName);

}  // namespace tavrolo
