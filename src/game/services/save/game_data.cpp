#include "game/services/save/game_data.h"

#include <algorithm>

#include "engine/foundation/log.h"
#include "game/services/rules/game_logic.h"
#include "game/services/rules/game_settings.h"
#include "game/services/save/save_stream.h"

namespace tavrolo {
namespace {

constexpr std::array kFiles = {SaveFile::Profile, SaveFile::Shared};

int IndexOf(SaveFile file) {
    return static_cast<int>(file);
}

template <class Record>
void SerializeSection(SaveStream& stream, std::string_view name, Record& record) {
    stream.BeginSection(name);
    record.Serialize(stream);
    stream.EndSection();
}

}  // namespace

void GameData::UserData::Reset() {
    for (CareerRecord& career : careers) career.Reset();
}

void GameData::UserData::Serialize(SaveStream& stream) {
    stream.BeginSection("CareerSlots");
    for (CareerRecord& career : careers) career.Serialize(stream);
    stream.EndSection();
}

void GameData::SharedData::Reset() {
    GameSettings::Instance().ResetVolumes();
    for (CustomizationOptions& look : looks) look.Reset();
    for (HighScoresData* scores : {&singlePlayer, &coop, &faceOff}) scores->ResetAll();
}

void GameData::SharedData::Serialize(SaveStream& stream) {
    // The names are hashed into the file, so their uneven capitals must stay.
    SerializeSection(stream, "GameSettings", GameSettings::Instance());
    SerializeSection(stream, "HighscoresSP", singlePlayer);
    SerializeSection(stream, "HighScoresCoop", coop);
    SerializeSection(stream, "HighScoresFaceOff", faceOff);
}

void GameData::Init() {
    userData.Reset();
    sharedData.Reset();
}

CareerRecord& GameData::GetCareerRecord(int slot) {
    return userData.careers[std::clamp(slot, 0, kCareerSlotCount - 1)];
}

CareerRecord& GameData::GetCurrentCareerRecord() {
    return GetCareerRecord(GameLogic::Instance().careerSlot);
}

CustomizationOptions& GameData::GetCustomizationOptions(int index) {
    return sharedData.looks[std::clamp(index, 0, kMaxPlayers - 1)];
}

HighScoresData& GameData::GetHighScores(GameMode mode) {
    if (mode == GameMode::MultiplayerCoop) return sharedData.coop;
    return mode == GameMode::MultiplayerFaceOff ? sharedData.faceOff : sharedData.singlePlayer;
}

GameData::SaveData& GameData::GetSaveData(SaveFile file) {
    if (file == SaveFile::Shared) return sharedData;
    return userData;
}

void GameData::GrantCareerSongReward(int slot, int song) {
    GetCareerRecord(slot).UnlockSongReward(song);
    GatherMeshFlags();
}

void GameData::GatherMeshFlags() {
    for (CustomizationOptions& look : sharedData.looks) {
        for (const CareerRecord& career : userData.careers) career.customization.MergeMeshFlagsInto(look);
        look.SetStartMeshFlags();
    }
}

bool GameData::Load(SaveFile file) {
    SaveData& data = GetSaveData(file);
    if (!manager || ReadInto(data, IndexOf(file))) return true;
    data.Reset();
    return false;
}

bool GameData::ReadInto(SaveData& data, int index) {
    if (!manager->ReadFile(index, buffer)) return false;
    SaveStream stream;
    stream.OpenForRead(buffer);
    data.Serialize(stream);
    stream.CloseRead();
    if (stream.HasError()) DebugPrint("%s: the save file is damaged", GetFileName(index).c_str());
    return !stream.HasError();
}

bool GameData::Save(SaveFile file) {
    if (!manager) return true;
    SaveStream stream;
    stream.OpenForWrite(buffer);
    GetSaveData(file).Serialize(stream);
    stream.CloseWrite();
    if (!stream.HasError()) return manager->WriteFile(IndexOf(file), buffer);
    DebugPrint("%s: the data does not fit into the save file", GetFileName(IndexOf(file)).c_str());
    return false;
}

bool GameData::SaveDefaults(SaveFile file) {
    GetSaveData(file).Reset();
    return Save(file);
}

void GameData::OpenSaveGameManager() {
    manager = std::make_unique<SaveGameManager>(*this);
    manager->Prepare();
}

bool GameData::CloseSaveGameManager() {
    if (!manager) return false;
    userData.Reset();
    manager.reset();
    return true;
}

bool GameData::IsDamaged(SaveFile file) const {
    return manager && manager->GetFileStatus(IndexOf(file)) == SaveFileStatus::Damaged;
}

bool GameData::RepairDamagedFiles() {
    return std::ranges::all_of(kFiles, [this](SaveFile file) { return !IsDamaged(file) || SaveDefaults(file); });
}

int GameData::GetFileCount() const {
    return kFiles.size();
}

String GameData::GetFileName(int index) const {
    return index == IndexOf(SaveFile::Profile) ? "profile.dat" : "shared.dat";
}

bool GameData::OnFilesChecked() {
    bool allWell = true;
    for (const SaveFile file : kFiles) {
        const SaveFileStatus status = manager->GetFileStatus(IndexOf(file));
        if (status == SaveFileStatus::Missing) {
            allWell &= SaveDefaults(file);
        } else if (status == SaveFileStatus::Present && !Load(file)) {
            manager->MarkDamaged(IndexOf(file));
            allWell = false;
        }
    }
    return allWell;
}

}  // namespace tavrolo
