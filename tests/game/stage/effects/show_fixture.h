#pragma once

#include "engine/data/cast/cast_document.h"
#include "game/stage/effects/fx_manager.h"
#include "game/stage/level/cast_fields.h"
#include "game/stage/level/level_view.h"

namespace tavrolo {

/// A show with no set around it, seen from the origin along +Z, and a silent song to give it a beat.
class ShowTest : public LevelViewTest {
protected:
    using Fields = std::vector<FieldNode>;
    using Member = CastDocument::Member;

    static constexpr int kSide = 128;
    static constexpr float kFrame = 0.01f;

    ShowTest();
    ~ShowTest() override;

    static FxManager& Show() { return FxManager::Instance(); }

    /// The records of an effect, with their count.
    static Fields Settings(const std::vector<Fields>& records, Fields others = {});
    static Fields Cue(const char* effect, const char* usedSettings, double fadeTime = 0, double interval = 2);
    static Member SetUpOf(const char* name, const std::vector<Fields>& cues);

    /// Loads and starts a mirrored show with these members as its cast.
    void Stage(const std::vector<Member>& members);
    static void Activate(const char* setup) { Show().ActivateStageSetup(Show().FindStageSetup(setup)); }

    void PlaySong(float beatsPerMinute);
    void Run(float seconds);

    /// The show alone, over black.
    Image Picture(std::string_view name, FxManager::RenderMode mode = FxManager::RenderMode::Scene);

    template <class T>
    static T& Effect(const char* name) {
        return dynamic_cast<T&>(FindMember(name));
    }

private:
    static Object& FindMember(const char* name);
};

inline Vector3 Rgb(Color32 color) {
    return Vector3(color.R(), color.G(), color.B());
}

}  // namespace tavrolo
