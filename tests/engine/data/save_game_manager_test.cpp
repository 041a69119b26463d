#include "engine/data/save/save_game_manager.h"

#include <csignal>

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
    const auto dieAfter = [&](rlim_t byteCount) {
        const rlimit limit{byteCount, byteCount};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, [](int) { std::_Exit(7); });
        manager.WriteFile(0, fresh);
    };

    for (rlim_t byteCount = 0; byteCount < fresh.size(); ++byteCount) {
        EXPECT_EXIT(dieAfter(byteCount), testing::ExitedWithCode(7), "");
        EXPECT_EQ(ReadFile("data/kestrava/a.dat"), old);
    }
    EXPECT_TRUE(manager.WriteFile(0, fresh));
    EXPECT_EQ(ReadFile("data/kestrava/a.dat"), fresh);
}

}  // namespace
}  // namespace orvandel
