#include "engine/data/save/save_game_manager.h"

#include <csignal>
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "support/sandbox.h"

namespace orvandel {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::HasSubstr;

struct TwoFiles : SaveGameProvider {
    int GetFileCount() const override { return 2; }
    String GetFileName(int index) const override { return index == 0 ? "a.dat" : "b.dat"; }
    size_t GetFileSize(int) const override { return 4; }
    bool OnFilesChecked() override { return ++checks > 1; }

    int checks = 0;
};

class SaveGameManagerTest : public SandboxTest {
protected:
    /// Writes the file with room for only so many bytes on the disk, and ends the process when they run out.
    void DieWriting(rlim_t byteCount, const Bytes& contents) {
        const rlimit limit{byteCount, byteCount};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, [](int) { std::_Exit(7); });
        manager.WriteFile(0, contents);
    }

    TwoFiles provider;
    SaveGameManager manager{provider};
};

TEST_F(SaveGameManagerTest, ChecksOnceForEachPreparation) {
    WriteText("data/kestrava/b.dat", "abc");
    EXPECT_FALSE(manager.Check());

    manager.Prepare();
    EXPECT_TRUE(manager.Check() && manager.Check());
    EXPECT_EQ(manager.GetStatus(), SaveStatus::FilesRejected);
    EXPECT_EQ(manager.GetFileStatus(0), SaveFileStatus::Missing);
    EXPECT_EQ(manager.GetFileStatus(1), SaveFileStatus::Present);

    manager.Prepare();
    EXPECT_TRUE(manager.Check());
    EXPECT_EQ(manager.GetStatus(), SaveStatus::Ok);
}

TEST_F(SaveGameManagerTest, AShortFileFailsUntilItIsWrittenAgain) {
    WriteText("data/kestrava/b.dat", "abc");
    Bytes buffer(4);
    EXPECT_FALSE(manager.ReadFile(1, buffer));
    EXPECT_THAT(TakeReports(), HasSubstr("b.dat"));
    manager.MarkDamaged(1);

    EXPECT_TRUE(manager.WriteFile(1, Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(manager.GetFileStatus(1), SaveFileStatus::Present);
    EXPECT_TRUE(manager.ReadFile(1, buffer));
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(ReadFile("data/kestrava/b.dat"), buffer);
}

TEST_F(SaveGameManagerTest, AnUnusableFolderNeverReachesTheProvider) {
    WriteText("data/kestrava", "a file in the folder's place");
    manager.Prepare();

    EXPECT_TRUE(manager.Check());
    EXPECT_EQ(manager.GetStatus(), SaveStatus::FolderUnusable);
    EXPECT_EQ(provider.checks, 0);
    EXPECT_THAT(TakeReports(), HasSubstr("data/kestrava"));
}

TEST_F(SaveGameManagerTest, DyingPartWayThroughAWriteLeavesTheOldFile) {
    const Bytes old = {1, 1, 1, 1}, fresh = {2, 2, 2, 2};
    WriteFile("data/kestrava/a.dat", old);
    for (rlim_t byteCount = 0; byteCount < fresh.size(); ++byteCount) {
        EXPECT_EXIT(DieWriting(byteCount, fresh), testing::ExitedWithCode(7), "");
        EXPECT_EQ(ReadFile("data/kestrava/a.dat"), old);
    }
    EXPECT_TRUE(manager.WriteFile(0, fresh));
    EXPECT_EQ(ReadFile("data/kestrava/a.dat"), fresh);
}

TEST_F(SaveGameManagerTest, TheNextStartClearsAwayWhatDyingWritesLeft) {
    namespace fs = std::filesystem;
    const Bytes old = {1, 1, 1, 1};
    WriteFile("data/kestrava/a.dat", old);
    EXPECT_EXIT(DieWriting(2, Bytes{2, 2, 2, 2}), testing::ExitedWithCode(7), "");
    const auto leftovers = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(PathOf("data/kestrava")))
            names.push_back(entry.path().filename().string());
        std::erase_if(names, [](const std::string& name) { return name == "a.dat"; });
        return names;
    };
    ASSERT_THAT(leftovers(), testing::ElementsAre(testing::MatchesRegex("a\\.dat\\.[0-9]+\\.tmp")));

    // Names that only look like ours, and what the player keeps there, stay.
    const std::vector<std::string> others = {"a.dat.tmp",    "a.dat.x1.tmp",  "a.dat.12.tmp.old",
                                             "c.dat.12.tmp", "xa.dat.12.tmp", "notes.tmp"};
    for (const std::string& name : others) WriteText("data/kestrava/" + name, "keep");
    fs::create_directory(PathOf("data/kestrava/b.dat.3.tmp"));
    fs::create_symlink(PathOf("data/kestrava/notes.tmp"), PathOf("data/kestrava/b.dat.4.tmp"));

    manager.Prepare();
    manager.Check();
    EXPECT_EQ(ReadFile("data/kestrava/a.dat"), old);
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"b.dat.3.tmp", "b.dat.4.tmp"});
    EXPECT_THAT(leftovers(), testing::UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace orvandel
