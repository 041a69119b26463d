// Song charts: the steps of a song, loaded as the dance loads them for the kind of device that the first byte
// chooses, then taken through all their states by the song's clock while one player dances, and again after a rewind.

#include "fuzz/fuzz_engine.h"
#include "fuzz/fuzz_support.h"
#include "game/app/register_game.h"
#include "game/services/rules/game_logic.h"
#include "game/services/song/song.h"

using namespace tavrolo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        fuzz::StartEngine();
        RegisterGameClasses();
        CreateGameSingletons();
        GameLogic::Instance().SetPlayerActive(0, true);
        return true;
    }();
    (void)registered;

    fuzz::InputPrefix prefix({data, size});
    constexpr DeviceType kDevices[] = {DeviceType::Controller, DeviceType::DanceMat, DeviceType::Gesture};
    const DeviceType device = kDevices[prefix.TakeByte() % std::size(kDevices)];
    GameLogic::Instance().SetAllDeviceTypes(device);
    fuzz::WriteFile(std::string("DvdPc/common/songs/fuzz_") + Song::GetSongFileSuffix(device) + ".bin", prefix.Rest());

    Song& song = Song::Instance();
    song.Load("fuzz.ogg", true);
    for (int pass = 0; pass < 2; ++pass) {
        for (const float time : {0.0f, 0.5f, 2.0f, 30.0f, 300.0f, 1e5f}) song.Seek(time);
        song.ResetEvents();
    }
    song.Unload();
    return 0;
}
