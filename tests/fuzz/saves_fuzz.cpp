// Both save files, read into the records as the game reads them, asked what the screens ask, and saved again.

#include <algorithm>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/services/save/game_data.h"
#include "game/services/save/save_stream.h"

namespace {

using namespace tavrolo;

void AskEverything(GameData& game) {
    // Unsigned, so that adding up whatever the file holds is no fault of this program's.
    uint32_t sum = 0;
    for (int slot = 0; slot < kCareerSlotCount; ++slot) {
        const CareerRecord& career = game.GetCareerRecord(slot);
        sum += career.GetHighestReachableSong(slot % 2 == 0);
        for (int category = 0; category < kRankedCategoryCount; ++category)
            sum += career.GetTotalScore(static_cast<ControlCategory>(category));
        for (int song = -1; song <= kMaxSongs; ++song) {
            sum +=
                career.GetBestScore(song) + static_cast<uint32_t>(career.GetSongCrown(song)) + career.HasAnyScore(song);
            for (int category = 0; category <= kRankedCategoryCount; ++category) {
                const auto control = static_cast<ControlCategory>(category);
                sum += static_cast<uint32_t>(career.GetCategoryCrown(song, control));
                for (const GameMode mode :
                     {GameMode::Quickplay, GameMode::MultiplayerCoop, GameMode::MultiplayerFaceOff})
                    sum += game.GetHighScores(mode).GetTable(control, song)[0].score;
            }
        }
    }
    game.GatherMeshFlags();
    if (sum == 0x7EADBEEFu) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    fuzz::InputPrefix prefix({data, size});
    const SaveFile file = prefix.TakeByte() & 1 ? SaveFile::Shared : SaveFile::Profile;
    const auto rest = prefix.Rest();

    // A save file always has its full size on disk; what the input lacks is zeros.
    std::vector<uint8_t> buffer(GameData::kFileSize);
    std::copy_n(rest.begin(), std::min(rest.size(), buffer.size()), buffer.begin());

    GameData& game = GameData::Instance();
    GameData::SaveData& record = game.GetSaveData(file);
    SaveStream stream;
    stream.OpenForRead(buffer);
    record.Serialize(stream);
    stream.CloseRead();
    if (stream.HasError()) {
        record.Reset();
        return 0;
    }
    AskEverything(game);

    // Whatever loaded must save again.
    stream.OpenForWrite(buffer);
    record.Serialize(stream);
    stream.CloseWrite();
    if (stream.HasError()) __builtin_trap();
    return 0;
}
