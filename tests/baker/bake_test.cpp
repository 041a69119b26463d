#include <filesystem>
#include <thread>

#include "baker/workshop.h"

namespace {

using testing::HasSubstr;

class BakeThreadTest : public WorkshopTest {
protected:
    BakeThreadTest() {
        Author("common/a.cast.xml", "<cast><include file='size.xml'/><member name='A' Size='{size}'/></cast>");
        Author("common/size.xml", "<kit><let size='1'/></kit>");
        Author("common/shaders/Plain.vert", "void main() {}");
    }

    std::string Pack(const std::string& tree = ".") const {
        return baker::ReadFile(PathOf(tree + "/DvdPc/data/data.dat")).value();
    }

    size_t JobsRun() {
        EXPECT_EQ(Bake(), "");
        return result.jobsRun;
    }
};

TEST_F(BakeThreadTest, ASecondBakeDoesNothing) {
    EXPECT_EQ(JobsRun(), 2u);
    EXPECT_EQ(Baked("common/shaders/plain.vert"), "void main() {}");
    EXPECT_EQ(JobsRun(), 0u);
    EXPECT_FALSE(result.packWritten);
}

TEST_F(BakeThreadTest, RunsOnlyJobsWhoseInputsOrCodeChanged) {
    JobsRun();
    const std::string first = Pack();

    Author("common/size.xml", "<kit><let size='2'/></kit>");
    EXPECT_EQ(JobsRun(), 1u);
    EXPECT_NE(Pack(), first);

    Author("common/size.xml", "<kit><let size='1'/></kit>");
    EXPECT_EQ(JobsRun(), 0u) << "the earlier result is still in the cache";
    EXPECT_EQ(Pack(), first);

    Author("kit/palette.xml", "<palette/>");
    EXPECT_EQ(JobsRun(), 1u) << "a file that was looked for in vain is an input too";

    settings.codeFingerprints["shaders"] = "2";
    EXPECT_EQ(JobsRun(), 1u);
}

TEST_F(BakeThreadTest, RestoresWhatWasDeletedAndDropsWhatNothingMakes) {
    JobsRun();
    const std::string first = Pack();
    for (const char* victim : {"DvdPc", "baked/common/a.bin", "cache/files"}) {
        std::filesystem::remove_all(PathOf(victim));
        JobsRun();
        EXPECT_EQ(Pack(), first) << victim;
        EXPECT_NE(Baked("common/a.bin"), "") << victim;
    }

    std::filesystem::remove(PathOf("content/common/a.cast.xml"));
    JobsRun();
    EXPECT_EQ(Baked("common/a.bin"), "");
    EXPECT_THAT(Pack(), testing::Not(HasSubstr("a.bin")));
}

TEST_F(BakeThreadTest, AFailureKeepsThePackAndIsNeverCached) {
    JobsRun();
    const std::string first = Pack();
    Author("common/size.xml", "<kit/>");
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_THAT(Bake(), HasSubstr("unknown variable \"size\""));
    EXPECT_EQ(Pack(), first);
}

TEST_F(BakeThreadTest, RefusesTwoSourcesForOneFile) {
    Author("common/b.cast.xml", "<casts><cast file='A'/></casts>");
    EXPECT_EQ(Bake(), "content/common/b.cast.xml: common/a.bin is also made by content/common/a.cast.xml\n");
}

TEST_F(BakeThreadTest, TreesShareOneCacheAtTheSameTime) {
    for (int i = 0; i < 40; ++i) Author("common/shaders/" + std::to_string(i), std::string(20'000 + i % 3, 'x'));
    {
        std::vector<std::jthread> bakers;
        for (const char* tree : {"one", "two", "three"}) {
            bakers.emplace_back([&, tree] {
                baker::BakeSettings own = settings;
                own.buildFolder = PathOf(tree);
                EXPECT_THAT(baker::Bake(own).errors, testing::IsEmpty());
            });
        }
    }
    EXPECT_EQ(JobsRun(), 0u);
    for (const char* tree : {"one", "two", "three"}) EXPECT_EQ(Pack(tree), Pack());
}

}  // namespace
