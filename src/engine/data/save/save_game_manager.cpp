#include "engine/data/save/save_game_manager.h"

#include "engine/foundation/log.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"

namespace orvandel {

SaveGameManager::SaveGameManager(SaveGameProvider& provider) : SaveGameManager(provider, platform::UserDataFolder()) {}

SaveGameManager::SaveGameManager(SaveGameProvider& provider, String folder)
    : provider(provider), folder(std::move(folder)), fileStatuses(provider.GetFileCount()) {}

void SaveGameManager::Prepare() {
    fileStatuses.assign(fileStatuses.size(), SaveFileStatus::Unchecked);
    step = Step::Prepared;
    status = SaveStatus::Ok;
    if (folder.empty() || !platform::EnsureFolderExists(folder)) {
        DebugPrint("%s: the save folder cannot be made", folder.c_str());
        status = SaveStatus::FolderUnusable;
    }
}

bool SaveGameManager::Check() {
    if (step != Step::Prepared) return step == Step::Checked;
    step = Step::Checked;
    if (status != SaveStatus::Ok) return true;

    for (int index = 0; index < provider.GetFileCount(); ++index) {
        // A write cut short leaves its temporary file and the old save; nothing is writing now.
        platform::RemoveLeftoverTemporaries(GetPath(index));
        fileStatuses[index] = platform::FileExists(GetPath(index)) ? SaveFileStatus::Present : SaveFileStatus::Missing;
    }
    // A write that failed meanwhile has set the more telling status.
    if (!provider.OnFilesChecked() && status == SaveStatus::Ok) status = SaveStatus::FilesRejected;
    return true;
}

bool SaveGameManager::ReadFile(int index, std::span<uint8_t> buffer) {
    const size_t size = provider.GetFileSize(index);
    const auto file = platform::ReadOnlyFile::Open(GetPath(index));
    if (file && buffer.size() >= size && file->ReadAt(0, std::as_writable_bytes(buffer.first(size))) == size)
        return true;
    DebugPrint("%s: cannot be read in full", GetPath(index).c_str());
    return false;
}

bool SaveGameManager::WriteFile(int index, std::span<const uint8_t> buffer) {
    const size_t size = provider.GetFileSize(index);
    if (buffer.size() < size) return false;
    if (folder.empty() || !platform::ReplaceFile(GetPath(index), std::as_bytes(buffer.first(size)))) {
        DebugPrint("%s: cannot be written", GetPath(index).c_str());
        status = SaveStatus::FolderUnusable;
        return false;
    }
    fileStatuses[index] = SaveFileStatus::Present;
    return true;
}

String SaveGameManager::GetPath(int index) const {
    return folder + '/' + provider.GetFileName(index);
}

}  // namespace orvandel
