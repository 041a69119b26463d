#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/data/save/save_game_manager.h"
#include "engine/foundation/singleton.h"
#include "game/services/save/career_record.h"
#include "game/services/save/high_scores_data.h"

namespace tavrolo {

enum class SaveFile { Profile, Shared };

/// Owns everything that the game saves, and moves it to and from the two save files. There is one user, who is always
/// signed in. Until the save-game manager is opened, saving and loading succeed and touch nothing.
class GameData : public Singleton<GameData>, public SaveGameProvider {
public:
    static constexpr size_t kFileSize = 40928;

    /// The contents of one file.
    class SaveData {
    public:
        virtual ~SaveData() = default;
        virtual void Reset() = 0;
        virtual void Serialize(SaveStream& stream) = 0;
    };

    /// Resets everything.
    void Init();
    void Deinit() { manager.reset(); }

    /// An index out of range stands for the nearest one.
    CareerRecord& GetCareerRecord(int slot);
    /// The look of one of the four players outside Career. It is not saved.
    CustomizationOptions& GetCustomizationOptions(int index);
    /// The record of the career slot that `GameLogic` names.
    CareerRecord& GetCurrentCareerRecord();
    /// Quickplay and Career share theirs.
    HighScoresData& GetHighScores(GameMode mode);
    SaveData& GetSaveData(SaveFile file);

    /// Unlocks what the song earns the slot's character, then merges.
    void GrantCareerSongReward(int slot, int song);
    /// Lets the four shared looks wear whatever any career has unlocked, and the start selection.
    void GatherMeshFlags();

    /// A file that cannot be read, or is damaged, leaves its data reset.
    bool Load(SaveFile file);
    /// On failure, data that does not fit included, the old file stays.
    bool Save(SaveFile file);
    bool SaveProfile() { return Save(SaveFile::Profile); }
    bool SaveShared() { return Save(SaveFile::Shared); }

    void OpenSaveGameManager();
    /// Loads the files that exist and creates the others. True when that has finished; `GetSaveStatus` tells how.
    bool UpdateSaveGameManager() { return !manager || manager->Check(); }
    bool HasSaveGameManager() const { return manager != nullptr; }
    SaveStatus GetSaveStatus() const { return manager ? manager->GetStatus() : SaveStatus::Ok; }
    /// Also forgets the careers. False, and nothing happens, without a manager.
    bool CloseSaveGameManager();
    void DiscardUserData() { CloseSaveGameManager(); }

    bool HasDamagedFile() const { return IsDamaged(SaveFile::Profile) || IsDamaged(SaveFile::Shared); }
    /// Replaces the damaged files with fresh ones.
    bool RepairDamagedFiles();

    static bool IsUserSignedIn() { return true; }
    static bool IsUserSignedInOnline() { return true; }

    int GetFileCount() const override;
    String GetFileName(int index) const override;
    size_t GetFileSize(int /*index*/) const override { return kFileSize; }
    bool OnFilesChecked() override;

private:
    struct UserData final : SaveData {
        void Reset() override;
        void Serialize(SaveStream& stream) override;

        std::array<CareerRecord, kCareerSlotCount> careers;
    };

    /// The volumes of `GameSettings` are reset and saved along with this.
    struct SharedData final : SaveData {
        void Reset() override;
        void Serialize(SaveStream& stream) override;

        std::array<CustomizationOptions, kMaxPlayers> looks;
        HighScoresData singlePlayer, coop, faceOff;
    };

    bool ReadInto(SaveData& data, int index);
    bool SaveDefaults(SaveFile file);
    bool IsDamaged(SaveFile file) const;

    UserData userData;
    SharedData sharedData;
    std::unique_ptr<SaveGameManager> manager;
    std::array<uint8_t, kFileSize> buffer;
};

}  // namespace tavrolo
