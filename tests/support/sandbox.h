#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/foundation/log.h"

/// A new, empty folder whose path is `prefix` and six more characters. Aborts when none can be made.
std::string MakeScratchFolder(std::string prefix);

/// Makes "config/kestrava" and "data/kestrava" under `root` the player's folders.
void PointPlayerFoldersAt(const std::string& root);

/// Makes `root` the game's world: the file system's root, with "[PP]" as "DvdPc" and "[CP]" below that, and the
/// holder of the player's folders, as "config/kestrava" and "data/kestrava".
void MakeWorldOf(const std::string& root);

/// Replaces the file at `path`, making the folders on the way.
void WriteFileAt(const std::string& path, std::string_view bytes);

/// A fixture that gives a test a world of its own in a scratch folder (see `MakeWorldOf`). A report that the test
/// does not take fails it. The singletons are destroyed at the end.
class SandboxTest : public testing::Test {
protected:
    SandboxTest();
    ~SandboxTest() override;

    std::string PathOf(std::string_view relative) const;

    /// Makes the folders on the way.
    void WriteFile(std::string_view relative, std::span<const uint8_t> bytes) const;
    void WriteText(std::string_view relative, std::string_view text) const;
    /// Empty when the file is missing.
    std::vector<uint8_t> ReadFile(std::string_view relative) const;

    /// The reports since the last call, one to a line.
    std::string TakeReports();

private:
    std::string folder;
    orvandel::ReportHandler previousHandler;
    std::mutex reportMutex;
    std::string reports;
};
