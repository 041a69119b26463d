#include "sinew/file/string_database.h"

#include <gmock/gmock.h>

#include "sinew/file/file_fixtures.h"
#include "sinew/file/sample_tree.h"

namespace sinew {
namespace {

StringPtr Index(uintptr_t index) {
    return reinterpret_cast<const char*>(index);
}

TEST(StringDatabase, RemapsEveryStringOnceOrNotAtAll) {
    StringPtr strings[] = {"Name", "Next", "hip", "knee"};
    sinew_string_database database = {{4, strings}};
    GenerateStringDatabaseCRC(database);

    // Two nodes in a ring, with their type, as one loaded section.
    struct Node {
        StringPtr name;
        Ptr<Node> next;
    };
    struct {
        TypeDefinition type[3];
        Node nodes[2];
    } data = {{member::String(Index(0)), member::Reference(Index(1), data.type), member::End()},
              {{Index(2), &data.nodes[1]}, {Index(4), &data.nodes[0]}}};
    FileHeader header = {.RootObject = {0, sizeof data.type}, .StringDatabaseCRC = database.DatabaseCRC};
    void* sections[] = {&data};
    sinew_file file = {.Header = &header, .SectionCount = 1, .Sections = sections, .TreeIsChecked = true};

    LogCapture log;
    EXPECT_FALSE(RemapFileStrings(&file, database));
    EXPECT_THAT(log.messages, testing::ElementsAre(testing::HasSubstr("Out of range string index")));

    data.nodes[1].name = Index(3);
    ASSERT_TRUE(RemapFileStrings(&file, database));
    EXPECT_STREQ(data.type[1].Name, "Next");
    EXPECT_STREQ(data.nodes[0].name, "hip");
    EXPECT_STREQ(data.nodes[1].name, "knee");
    EXPECT_FALSE(RemapFileStrings(&file, database));
}

/// The sample tree written against a database that grows as strings are met. Its steps lie in section 2.
class SharedStrings : public testing::Test {
protected:
    std::string SaveSample(PlatformProperties platform, uint32_t flags = 0) {
        return Save(RoutineType, &sample.root, {.platform = platform, .configure = [&](auto* tree, auto* builder) {
                                                    SetFileDataTreeFlags(tree, flags);
                                                    SetFileSectionForObject(tree, sample.steps, 2);
                                                    SetFileWriterStringCallback(tree, Identify, &strings);
                                                    SetFileStringDatabaseCRC(builder, kCRC);
                                                }});
    }

    bool Remap(const OwnedFile& file) {
        const sinew_string_database written = {{static_cast<int32_t>(strings.size()), strings.data()}, kCRC};
        databaseFile = Load(Save(StringDatabaseType, &written));
        return RemapFileStrings(file.get(), *GetStringDatabase(databaseFile.get()));
    }

    static uint32_t Identify(void* data, const char* string) {
        auto& known = *static_cast<std::vector<StringPtr>*>(data);
        known.push_back(string);
        return known.size() - 1;
    }

    static constexpr uint32_t kCRC = 99;
    const SampleTree sample;
    std::vector<StringPtr> strings;
    OwnedFile databaseFile;
};

TEST_F(SharedStrings, ComeBackOnEveryPlatform) {
    for (const PlatformProperties platform : kAllPlatforms) {
        const OwnedFile file = Load(SaveSample(platform));
        ASSERT_TRUE(file);
        {
            // Its strings are still indices, which must not be taken for text.
            LogCapture log;
            EXPECT_FALSE(GetFileRootAs(file.get(), RoutineType));
            EXPECT_THAT(log.messages, testing::ElementsAre(testing::HasSubstr("StringDatabaseCRC == 0")));
        }
        ASSERT_TRUE(Remap(file));
        const auto* root = static_cast<Routine*>(GetFileRootAs(file.get(), RoutineType));
        ASSERT_TRUE(root);
        sample.ExpectSameAs(*root);
    }
}

TEST_F(SharedStrings, ComeBackInAPartlyLoadedFile) {
    const std::string bytes = SaveSample(GetThisPlatformProperties());
    const OwnedReader reader(CreateMemoryFileReader(bytes.size(), bytes.data()));
    const OwnedFile file(ReadPartialFileFromReader(reader.get()));
    for (const int32_t section : {0, 1}) ASSERT_TRUE(ReadFileSection(reader.get(), file.get(), section));
    for (const int32_t section : {0, 1}) {
        Vector<PointerFixup> fixups;
        ASSERT_TRUE(LoadPointerFixups(reader.get(), file.get(), section, &fixups));
        ASSERT_TRUE(FixupFileSectionPhase1(file.get(), section, fixups));
    }
    ASSERT_TRUE(Remap(file));
    const auto* root = static_cast<Routine*>(GetFileRootAs(file.get(), RoutineType));
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->name, "root");
}

TEST_F(SharedStrings, AreRefusedWithoutTypesOrAfterASectionHasGone) {
    EXPECT_FALSE(Remap(Load(SaveSample(GetThisPlatformProperties(), ExcludeTypeTree))));

    const OwnedFile file = Load(SaveSample(GetThisPlatformProperties()));
    FreeFileSection(file.get(), 2);
    EXPECT_FALSE(Remap(file));
}

}  // namespace
}  // namespace sinew
