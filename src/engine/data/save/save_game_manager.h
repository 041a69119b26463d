#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/foundation/non_copyable.h"
#include "engine/foundation/string.h"

namespace orvandel {

/// Tells a `SaveGameManager` which files the game keeps.
class SaveGameProvider {
public:
    virtual ~SaveGameProvider() = default;

    virtual int GetFileCount() const = 0;
    virtual String GetFileName(int index) const = 0;
    virtual size_t GetFileSize(int index) const = 0;

    /// Called once every file has its status, to load or create them. False when that failed for any.
    virtual bool OnFilesChecked() = 0;
};

enum class SaveStatus { Ok = 0, FilesRejected = 4, FolderUnusable = 12 };

enum class SaveFileStatus { Unchecked = 0, Missing = 1, Present = 2, Damaged = 3 };

/// Keeps a provider's files, each of a fixed size, in the player's save folder. A file is replaced in one step, so an
/// interrupted save leaves the old one. The provider must outlive the manager.
class SaveGameManager : NonCopyable {
public:
    /// Uses the player's save folder.
    explicit SaveGameManager(SaveGameProvider& provider);
    SaveGameManager(SaveGameProvider& provider, String folder);

    /// Makes the folder and starts a new check.
    void Prepare();

    /// Finds out which files exist and hands over to the provider, once for each `Prepare`. True when that is done,
    /// whatever came of it.
    bool Check();

    SaveStatus GetStatus() const { return status; }

    SaveFileStatus GetFileStatus(int index) const { return fileStatuses[index]; }
    /// Lasts until the file is written again.
    void MarkDamaged(int index) { fileStatuses[index] = SaveFileStatus::Damaged; }

    /// Both transfer exactly the file's registered size, and fail when the buffer or the file holds less.
    bool ReadFile(int index, std::span<uint8_t> buffer);
    bool WriteFile(int index, std::span<const uint8_t> buffer);

private:
    enum class Step { Unprepared, Prepared, Checked };

    String GetPath(int index) const;

    SaveGameProvider& provider;
    String folder;
    Step step = Step::Unprepared;
    SaveStatus status = SaveStatus::Ok;
    std::vector<SaveFileStatus> fileStatuses;
};

}  // namespace orvandel
