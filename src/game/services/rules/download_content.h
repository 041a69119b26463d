#pragma once

#include <vector>

#include "engine/foundation/singleton.h"
#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// The files of the two download packs, which are installed by copying their folders into "[PP]/Download". A pack or
/// file that is not listed has no files and an empty path.
class DownloadContent : public Singleton<DownloadContent> {
public:
    static constexpr int kSongPack = 0;
    static constexpr int kSongFile = 1;

    /// Lists the packs and looks whether the song pack is installed.
    void Init();
    void Exit();

    int GetFileCount(int pack) const;
    /// A path for the `FileSystem`.
    String GetFilePath(int pack, int file) const;
    /// True for the song pack when all of its files are there.
    bool IsPackFlagSet(int pack) const { return pack == kSongPack && songPackInstalled; }

private:
    std::vector<std::vector<String>> packFiles;
    bool songPackInstalled = false;
};

}  // namespace tavrolo
