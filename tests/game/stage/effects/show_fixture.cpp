#include "game/stage/effects/show_fixture.h"

#include "engine/data/cast/cast_tree.h"
#include "engine/render/render_engine.h"
#include "game/services/audio/audio_engine.h"
#include "game/services/song/song.h"
#include "support/sound_files.h"

namespace tavrolo {
namespace {

void AppendNumbered(std::vector<FieldNode>& fields, const char* countKey, const char* prefix,
                    const std::vector<std::vector<FieldNode>>& records) {
    fields.push_back(Number(countKey, static_cast<double>(records.size())));
    for (int number = 0; const auto& record : records) {
        fields.push_back(Group(String::CreateFormatted("%s%02d", prefix, number++).CStr(), record));
    }
}

}  // namespace

ShowTest::ShowTest() {
    StartGame({.width = kSide, .height = kSide});
    AudioEngine::Init();
    RegisterEffectClasses();
    Level::DefineShortcuts("Club");
    CastManager::Instance().GetTree().SetReportUnread(true);
    Show().CreateLevelSettings();
    Show().Init(true, false);
    camera.Update(0);
}

ShowTest::~ShowTest() {
    Show().Exit();
    Song::Instance().Unload();
    AudioEngine::Shutdown();
}

ShowTest::Fields ShowTest::Settings(const std::vector<Fields>& records, Fields others) {
    AppendNumbered(others, "SettingsCount", "Settings", records);
    return others;
}

ShowTest::Fields ShowTest::Cue(const char* effect, const char* usedSettings, double fadeTime, double interval) {
    return {Text("StageFxName", effect), Text("UsedSettings", usedSettings), Number("Interval", interval),
            Number("FadeTime", fadeTime)};
}

ShowTest::Member ShowTest::SetUpOf(const char* name, const std::vector<Fields>& cues) {
    Member setup{name, "StageSetup"};
    AppendNumbered(setup.fields, "ElementCount", "StageElement", cues);
    return setup;
}

void ShowTest::Stage(const std::vector<Member>& members) {
    WriteFile("dvdpc/common/levels/club/fx.bin", EncodeCast({.members = members}));
    Show().Load();
    Show().Start();
    Application().onUpdate = [](float dt) {
        Song::Instance().Update(dt);
        Show().Update(dt);
    };
}

void ShowTest::PlaySong(float beatsPerMinute) {
    WriteFile("dvdpc/common/music/silence.wav", test::MonoWavFile(std::vector<int16_t>(10 * 44100)));
    Song& song = Song::Instance();
    song.Load("silence.wav", false);
    song.GetRecord().secondsPerBeat = 60 / beatsPerMinute;
    song.StartMusic();
}

void ShowTest::Run(float seconds) {
    Driver().Step(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
}

Image ShowTest::Picture(std::string_view name, FxManager::RenderMode mode) {
    return Screenshot(name, [&] {
        const ScopedCamera scene(camera);
        Show().SetRenderMode(mode);
        Show().Submit();
        Show().SubmitStageFx();
    });
}

Object& ShowTest::FindMember(const char* name) {
    return *CastManager::Instance().GetTree().GetOrCreateCast("Fx")->FindMember(name);
}

}  // namespace tavrolo
