#include <set>

#include "sinew/file/file_fixtures.h"
#include "sinew/file/load/tree_validation.h"
#include "sinew/file/platform/platform_conversion.h"
#include "sinew/file/sample_tree.h"

namespace sinew {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsSupersetOf;

constexpr PlatformProperties kOtherPointerSize = {32, false};

/// Refuses the allocation with the given number and grants every other, counting them.
class SingleRefusal {
public:
    explicit SingleRefusal(int refused) {
        SingleRefusal::refused = refused;
        count = 0;
        GetAllocator(allocate, deallocate);
        SetAllocator(
            [](const char* file, int32_t line, size_t alignment, size_t size) {
                return count++ == SingleRefusal::refused ? nullptr : allocate(file, line, alignment, size);
            },
            deallocate);
    }
    ~SingleRefusal() { SetAllocator(allocate, deallocate); }
    SingleRefusal(const SingleRefusal&) = delete;
    SingleRefusal& operator=(const SingleRefusal&) = delete;

    static inline int count;

private:
    static inline int refused;
    static inline sinew_allocate_callback allocate;
    static inline sinew_deallocate_callback deallocate;
};

/// Loads `bytes` once for each allocation that loading makes, with that one refused, and gives every report made.
/// The check of the loaded tree, which comes last, is left alone: memory that it is refused ends the program.
std::set<std::string> ReportsOfRefusedLoads(const std::string& bytes) {
    int loading, checking;
    {
        const SingleRefusal none(-1);
        const OwnedFile file = Load(bytes);
        loading = SingleRefusal::count;
        EXPECT_TRUE(file);
        file->TreeIsChecked = false;
        EXPECT_TRUE(CheckFileTree(file.get()));
        checking = SingleRefusal::count - loading;
    }
    std::set<std::string> reports;
    for (int refused = 0; refused < loading - checking; ++refused) {
        LogCapture log;
        OwnedFile file;
        {
            const SingleRefusal heap(refused);
            file = Load(bytes);
        }
        reports.insert(log.messages.begin(), log.messages.end());
        // A refusal may cost nothing but a shortcut; what loads is whole.
        if (!file) continue;
        const auto* root = static_cast<Routine*>(GetFileRootAs(file.get(), RoutineType));
        EXPECT_TRUE(root) << refused;
        if (root) SampleTree().ExpectSameAs(*root);
    }
    return reports;
}

TEST(RefusedMemory, AFileOfAnotherPointerSizeIsLoadedWholeOrNotAtAll) {
    const LeakCheck leaks;
    const SampleTree sample;
    const std::set<std::string> reports = ReportsOfRefusedLoads(Save(RoutineType, &sample.root, {kOtherPointerSize}));
    EXPECT_THAT(reports,
                IsSupersetOf({HasSubstr("ReadRestOfFileFromReaderPointerSize: unable to allocate fixup arrays"),
                              HasSubstr("PlatformConversion: Initial tree traversal failed"),
                              HasSubstr("PlatformConversion: Secondary tree traversal failed"),
                              HasSubstr("WriteFixupsAndFlattenSections: Failed to create flattened array"),
                              HasSubstr("ReadRestOfFileFromReaderPointerSize: PlatformConversion failed")}));
}

TEST(RefusedMemory, AFileOfThisPlatformIsLoadedWholeOrNotAtAll) {
    const LeakCheck leaks;
    const SampleTree sample;
    for (const PlatformProperties platform : {GetThisPlatformProperties(), PlatformProperties{64, false}}) {
        ReportsOfRefusedLoads(Save(RoutineType, &sample.root, {platform}));
    }
}

TEST(RefusedMemory, AConversionThatCannotFinishLeavesTheFileItsSections) {
    const LeakCheck leaks;
    const SampleTree sample;
    const std::string bytes = Save(RoutineType, &sample.root, {kOtherPointerSize});
    const OwnedReader reader(CreateMemoryFileReader(bytes.size(), bytes.data()));
    const OwnedFile file(ReadPartialFileFromReader(reader.get()));
    Vector<SectionFixups> fixups;
    ASSERT_TRUE(ReadSectionsAsWritten(reader.get(), file.get(), fixups));
    const std::vector<void*> sections(file->Sections, file->Sections + file->SectionCount);
    const std::vector<FileSection> table(GetFileSectionArray(*file->Header).begin(),
                                         GetFileSectionArray(*file->Header).end());

    bool converted = false;
    for (int granted = 0; !converted; ++granted) {
        LogCapture log;
        const RefusingHeap heap(granted);
        converted = ConvertFileForPlatform(kOtherPointerSize, GetThisPlatformProperties(), file.get(), fixups);
        if (converted) break;
        EXPECT_THAT(log.messages, Contains(HasSubstr("PlatformConversion"))) << granted;
        EXPECT_TRUE(std::equal(sections.begin(), sections.end(), file->Sections)) << granted;
        EXPECT_EQ(std::memcmp(table.data(), GetFileSectionArray(*file->Header).data(), table.size() * sizeof table[0]),
                  0)
            << granted;
    }

    // Each flattened block has 16 zero bytes beyond its data.
    for (int32_t index = 0; index < file->SectionCount; ++index) {
        const FileSection& section = GetFileSectionArray(*file->Header)[index];
        if (section.ExpandedDataSize == 0) continue;
        EXPECT_EQ(GetAllocationHeader(file->Sections[index])->RequestedSize, section.ExpandedDataSize + 16u);
        const auto* spare = OffsetBytes(file->Sections[index], section.ExpandedDataSize);
        EXPECT_TRUE(std::all_of(spare, spare + 16, [](uint8_t byte) { return byte == 0; }));
    }
}

TEST(RefusedMemory, ATreeIsNotWrittenWithoutItsStringTable) {
    const LeakCheck leaks;
    const SampleTree sample;
    sinew_file_data_tree_writer* tree = BeginFileDataTreeWriting(RoutineType, &sample.root, 1, 0);
    // The table takes two allocations: its record and the arena that holds its copies.
    for (const int granted : {0, 1}) {
        sinew_file_builder* builder = BeginFileInMemory(3);
        LogCapture log;
        {
            const RefusingHeap heap(granted);
            EXPECT_FALSE(WriteDataTreeToFileBuilder(tree, builder));
        }
        log.Expect("Unable to create file string table builder");
        AbortFile(builder);
    }
    EndFileDataTreeWriting(tree);
}

}  // namespace
}  // namespace sinew
