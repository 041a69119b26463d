#include "game/services/rules/download_content.h"

#include "engine/data/files/file_system.h"

namespace tavrolo {
namespace {

constexpr char kRootName[] = "download";

}  // namespace

void DownloadContent::Init() {
    FileSystem& files = FileSystem::Instance();
    files.AddShortcut(String(kRootName) + ':', "[PP]/Download");
    packFiles = {{"dlc0001\\text.csv", "dlc0001\\song.wav"}, {"dlc0002\\text.csv"}};

    songPackInstalled = true;
    for (int file = 0; file < GetFileCount(kSongPack); ++file) {
        if (!files.FileExists(GetFilePath(kSongPack, file))) songPackInstalled = false;
    }
}

void DownloadContent::Exit() {
    songPackInstalled = false;
}

int DownloadContent::GetFileCount(int pack) const {
    return pack >= 0 && pack < std::ssize(packFiles) ? static_cast<int>(packFiles[pack].size()) : 0;
}

String DownloadContent::GetFilePath(int pack, int file) const {
    if (file < 0 || file >= GetFileCount(pack)) return {};
    return String::CreateFormatted("%s:\\%s", kRootName, packFiles[pack][file].c_str());
}

}  // namespace tavrolo
