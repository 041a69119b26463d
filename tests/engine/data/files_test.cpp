#include <thread>

#include <gmock/gmock.h>

#include "engine/data/damage.h"
#include "engine/data/files/data_file_system.h"
#include "engine/data/files/file.h"
#include "engine/data/files/file_system.h"
#include "support/sandbox.h"

namespace orvandel {
namespace {

using testing::HasSubstr;

class FileSystemTest : public SandboxTest {
protected:
    FileSystem& files = FileSystem::Instance();
};

TEST_F(FileSystemTest, ResolvesToOneFormThatResolvesToItself) {
    files.AddShortcut("[LP]", "[CP]/Levels/One");
    files.AddShortcut("[MHP]", "[LP]\\Meshes");
    files.AddShortcut("[LP]", "[LP]/../Two");
    files.AddShortcut("[Early]", "[Late]/x");
    files.AddShortcut("[Late]", "y");
    files.AddShortcut("[Gone]", "z");
    files.RemoveShortcut("[GONE]");

    const std::pair<const char*, const char*> cases[] = {
        {"[PP]\\Common//./A.TGA", "dvdpc/common/a.tga"},
        {"[mhp]/", "dvdpc/common/levels/one/meshes/"},
        {"[LP]", "dvdpc/common/levels/two"},
        {"a/[Late]/b", "a/y/b"},
        {"[Early]", "{late}/x"},
        {"[Gone]/a[", "[gone]/a["},
        {"a/../../b", "../b"},
        {"", ""},
    };
    for (const auto& [path, resolved] : cases) {
        EXPECT_EQ(files.ResolvePath(path), resolved);
        EXPECT_EQ(files.ResolvePath(resolved), resolved);
    }
}

TEST_F(FileSystemTest, FindsLooseFilesInAnyCase) {
    WriteText("DvdPc/Common/Song.ogg", "abcdef");

    EXPECT_EQ(files.ReadText("[CP]\\SONG.ogg"), "abcdef");
    EXPECT_EQ(files.GetDiskPath("[CP]/song.ogg"), PathOf("DvdPc/Common/Song.ogg"));
    EXPECT_FALSE(files.FileExists("[CP]"));
    EXPECT_EQ(files.FileLength("[CP]/other.ogg"), 0u);
}

TEST_F(FileSystemTest, NoPathLeavesTheRoot) {
    WriteText("secret", "x");
    WriteText("game/DvdPc/file", "x");
    files.SetRoot(PathOf("game"));

    for (const std::string& path : {std::string("[PP]/../..\\secret"), PathOf("secret")}) {
        EXPECT_FALSE(files.ReadFile(path));
        EXPECT_EQ(files.GetDiskPath(path), "");
        EXPECT_THAT(TakeReports(), HasSubstr("secret"));
    }
}

TEST_F(FileSystemTest, AFileReadsAndSeeksWithinItsLength) {
    WriteText("a.txt", "abcdef");
    File file;
    char text[8] = {};
    ASSERT_TRUE(file.Open("a.txt"));

    EXPECT_EQ(file.Seek(-2, File::Origin::End), 4u);
    EXPECT_EQ(file.Read(text, 7), 2u);
    EXPECT_STREQ(text, "ef");
    EXPECT_EQ(file.Seek(INT64_MAX, File::Origin::Current), 6u);
    EXPECT_EQ(file.Seek(-1), 0u);

    File copy = file;
    file.Close();
    EXPECT_EQ(file.Read(text, 1), 0u);
    EXPECT_EQ(copy.Read(text, 3), 3u);
}

class PackTest : public FileSystemTest {
protected:
    PackTest() {
        files.AddDevice(std::make_unique<DataFileDevice>(), 1);
        packs.Initialize();
    }

    bool Mount(const std::vector<uint8_t>& bytes) {
        packs.CloseAll();
        WriteFile("DvdPc/data/data.dat", bytes);
        return packs.Open("[PP]/data/data.dat");
    }

    DataFileSystem& packs = DataFileSystem::Instance();
    const std::vector<uint8_t> repetitive = std::vector<uint8_t>(5000, 'z');
    const std::vector<uint8_t> tiny = {1, 2, 3};
    const std::vector<PackEntry> entries = {PackEntry::Make("Common\\Big", repetitive),
                                            PackEntry::Make("common/tiny", tiny), PackEntry::Make("empty", {})};
};

TEST_F(PackTest, EntriesHideLooseFilesWhileMounted) {
    WriteText("DvdPc/common/big", "loose");
    const auto bytes = EncodePack(entries);
    EXPECT_THAT(std::vector(bytes.begin(), bytes.begin() + 4), testing::ElementsAre(0x00, 0x7E, 0xF1, 0xD2));
    EXPECT_LT(bytes.size(), 200u);
    EXPECT_EQ(EncodePack({entries[2], entries[0], entries[1]}), bytes);
    ASSERT_TRUE(Mount(bytes));

    EXPECT_EQ(files.ReadFile("[CP]/big"), repetitive);
    EXPECT_EQ(files.FileLength("[CP]/big"), 5000u);
    EXPECT_EQ(files.ReadFile("[CP]/tiny"), tiny);
    EXPECT_EQ(files.ReadText("[PP]/empty"), "");
    EXPECT_FALSE(files.FileExists("common/tiny"));

    EXPECT_TRUE(packs.Close("[PP]\\Data\\data.dat"));
    EXPECT_EQ(files.ReadText("[CP]/big"), "loose");
}

TEST_F(PackTest, AnyDamageIsReportedAtOpeningOrReading) {
    for (const auto& bytes : DamagedCopies(EncodePack(entries))) {
        EXPECT_FALSE(Mount(bytes) && files.ReadFile("[CP]/big") && files.ReadFile("[CP]/tiny"));
        EXPECT_THAT(TakeReports(), HasSubstr("data.dat"));
    }

    PackEntry boastful = entries[0];
    boastful.size = 0xFFFFFFFF;
    ASSERT_TRUE(Mount(EncodePack({boastful})));
    EXPECT_FALSE(files.ReadFile("[CP]/big"));
    EXPECT_THAT(TakeReports(), HasSubstr("common/big"));
}

TEST_F(PackTest, ThreadsReadWhileShortcutsChange) {
    ASSERT_TRUE(Mount(EncodePack(entries)));
    const auto read = [&] {
        for (int i = 0; i < 200; ++i) ASSERT_EQ(files.ReadFile("[CP]/big"), repetitive);
    };
    const std::jthread first(read), second(read);
    for (int i = 0; i < 200; ++i) files.AddShortcut("[CP]", "[PP]/common");
}

}  // namespace
}  // namespace orvandel
