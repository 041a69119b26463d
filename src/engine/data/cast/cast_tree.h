#pragma once

#include <atomic>
#include <string_view>
#include <vector>

#include "engine/data/cast/cast.h"
#include "engine/foundation/singleton.h"

namespace orvandel {

/// Owns every cast, addressed by a '/'-separated path of cast names. A cast stays where it is until it is deleted.
class CastTree : NonCopyable {
public:
    Cast* GetOrCreateCast(std::string_view path);
    /// Null when there is none.
    Cast* FindCast(std::string_view path);
    /// Deletes the cast with its sub-casts and the members they own. False when there is none.
    bool DeleteCast(std::string_view path);

    /// Fills the cast from its file name plus ".bin". False, with the members as they were, when the file is missing
    /// (silently) or damaged (with a report). `unread` receives what `Cast::Fill` returns.
    bool Load(std::string_view path, std::vector<String>* unread = nullptr);
    /// The same for a cast that need not be in the tree.
    bool Load(Cast& cast, std::vector<String>* unread = nullptr) const;

    /// Makes every load report what nothing read, so that a play-through fails on a typing mistake in content.
    void SetReportUnread(bool report) { reportUnread = report; }

private:
    Cast root;
    std::atomic<bool> reportUnread = false;
};

/// Holds the game's one cast tree.
class CastManager : public Singleton<CastManager> {
public:
    /// Creates the tree unless there is one. `GetTree` does so too.
    void Initialize() { GetTree(); }
    /// Destroys the tree with all its casts.
    void Shutdown();

    CastTree& GetTree();

private:
    std::mutex mutex;
    std::unique_ptr<CastTree> tree;
};

}  // namespace orvandel
