#include <zlib.h>

#include "sinew/file/file_fixtures.h"
#include "sinew/file/sample_tree.h"

namespace sinew {
namespace {

void ExpectSampleIn(const OwnedFile& file) {
    ASSERT_TRUE(file);
    const auto* root = static_cast<Routine*>(GetFileRootAs(file.get(), RoutineType));
    ASSERT_TRUE(root);
    SampleTree().ExpectSameAs(*root);
}

TEST(FileRoundTrip, EveryPlatformAndFormatLoadsEqualAndRepeatsItsBytes) {
    LeakCheck leaks;
    const SampleTree sample;
    const SampleTree elsewhere;
    for (const PlatformProperties platform : kAllPlatforms) {
        for (const auto format : {NoCompression, Crimp1Compression}) {
            SCOPED_TRACE(testing::Message() << platform.PointerBits << platform.IsLittleEndian << format);
            const std::string bytes = Save(RoutineType, &sample.root, {platform, format});
            EXPECT_TRUE(bytes == Save(RoutineType, &elsewhere.root, {platform, format}));

            LogCapture log;
            const OwnedFile file = Load(bytes);
            ASSERT_NO_FATAL_FAILURE(ExpectSampleIn(file));
            EXPECT_EQ(log.messages.size(), platform == GetThisPlatformProperties() ? 0u : 1u);
            EXPECT_EQ(file->Header->TotalSize, bytes.size());
            EXPECT_EQ(file->Header->CRC, crc32(0, reinterpret_cast<const Bytef*>(&bytes[104]), bytes.size() - 104));

            const OwnedWriter native(NewMemoryFileWriter(256));
            const OwnedReader reader(CreateMemoryFileReader(bytes.size(), bytes.data()));
            ASSERT_TRUE(PlatformConvertReaderToWriter(reader.get(), native.get(), GetThisPlatformMagicValue()));
            ExpectSampleIn(Load(TakeBytes(native)));
        }
    }
}

// The old magic value means big-endian only with its words reversed. A conversion writes it as given: reversing its
// words once more for a big-endian file would have them say little-endian over big-endian data.
TEST(FileRoundTrip, AConversionToTheOldValueForBigEndianWritesABigEndianFile) {
    LeakCheck leaks;
    const SampleTree sample;
    const std::string bytes = Save(RoutineType, &sample.root);
    FileMagicValue destination{};
    constexpr uint32_t kReversedOldWords[] = {0xb867b0ca, 0xf86db10f, 0x84728c7e, 0x5e19001e};
    std::memcpy(destination.MagicValue, kReversedOldWords, sizeof kReversedOldWords);
    PlatformProperties named;
    ASSERT_TRUE(GetMagicValueProperties(destination, named));
    ASSERT_EQ(named, (PlatformProperties{32, false}));

    const OwnedWriter converted(NewMemoryFileWriter(256));
    const OwnedReader reader(CreateMemoryFileReader(bytes.size(), bytes.data()));
    ASSERT_TRUE(PlatformConvertReaderToWriter(reader.get(), converted.get(), destination));
    const std::string written = TakeBytes(converted);
    EXPECT_EQ(written.compare(0, sizeof kReversedOldWords, reinterpret_cast<const char*>(kReversedOldWords),
                              sizeof kReversedOldWords),
              0);
    LogCapture log;
    const OwnedFile file = Load(written);
    ASSERT_NO_FATAL_FAILURE(ExpectSampleIn(file));
    EXPECT_EQ(GetSourcePlatform(file.get()), named);
}

// Every other value is written in the target's byte order word by word, however its words lay when it was given.
TEST(FileRoundTrip, AConversionWritesTheMagicValueThatItIsGiven) {
    LeakCheck leaks;
    using Bytes = std::array<uint8_t, 16>;
    constexpr Bytes kBig = {0x0e, 0x11, 0x95, 0xb5, 0x6a, 0xa5, 0xb5, 0x4b,
                            0xeb, 0x28, 0x28, 0x50, 0x25, 0x78, 0xb3, 0x04};
    constexpr Bytes kBigReversed = {0xb5, 0x95, 0x11, 0x0e, 0x4b, 0xb5, 0xa5, 0x6a,
                                    0x50, 0x28, 0x28, 0xeb, 0x04, 0xb3, 0x78, 0x25};
    constexpr Bytes kWide64Reversed = {0x5e, 0x49, 0x9b, 0xe5, 0x14, 0x1f, 0x63, 0x6f,
                                       0xa9, 0xeb, 0x13, 0x1e, 0xc4, 0xed, 0xbe, 0x90};
    const struct {
        Bytes given, written;
        PlatformProperties platform;
    } cases[] = {{kBig, kBigReversed, {32, false}},
                 {kBigReversed, kBig, {32, false}},
                 {kWide64Reversed, kWide64Reversed, {64, true}}};
    const SampleTree sample;
    const std::string bytes = Save(RoutineType, &sample.root);
    for (const auto& [given, written, platform] : cases) {
        SCOPED_TRACE(platform.PointerBits);
        FileMagicValue destination{};
        std::memcpy(destination.MagicValue, given.data(), given.size());
        const OwnedWriter converted(NewMemoryFileWriter(256));
        const OwnedReader reader(CreateMemoryFileReader(bytes.size(), bytes.data()));
        ASSERT_TRUE(PlatformConvertReaderToWriter(reader.get(), converted.get(), destination));
        const std::string file = TakeBytes(converted);
        EXPECT_EQ(file.compare(0, written.size(), reinterpret_cast<const char*>(written.data()), written.size()), 0);
        LogCapture log;
        const OwnedFile loaded = Load(file);
        ASSERT_NO_FATAL_FAILURE(ExpectSampleIn(loaded));
        EXPECT_EQ(GetSourcePlatform(loaded.get()), platform);
    }
}

TEST(FileRoundTrip, LoadsA32BitFileAssembledByHand) {
    // clang-format off
    const std::vector<uint32_t> words = {
        0xcab067b8, 0x0fb16df8, 0x7e8c7284, 0x1e00195e, 148, 0, 0, 0,  // The legacy magic value.
        7, 296, 0, 72, 1,  0, 0,  0, 96,  0x1234,  0, 0, 0, 0,  0,  0, 0, 0,
        0, 184, 112, 112, 4, 104, 104, 148, 3, 0, 0,  // One stored section.
        4, 0, 104,   36, 0, 106,   96, 0, 108,        // Two names and a string.
        8, 0, 0, 0, 0, 0, 0, 0,                       // A string member,
        19, 0, 0, 0, 0, 0, 0, 0,                      // an integer,
        0, 0, 0, 0, 0, 0, 0, 0,                       // and the end.
        0, 0x01020304,
    };
    // clang-format on
    for (const bool bigEndian : {false, true}) {
        std::string bytes;
        for (const uint32_t word : words) {
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>(word >> 8 * (bigEndian ? 3 - i : i));
        }
        const OwnedFile file = Load(bytes.append("S\0N\0hop\0", 8));
        ASSERT_TRUE(file);
        Variant root;
        GetDataTreeFromFile(file.get(), &root);
        constexpr TypeDefinition kExpected[] = {member::String("S"), member::Int32("N"), member::End()};
        EXPECT_TRUE(DataTypesAreEqualWithNames(root.Type, kExpected));
        EXPECT_STREQ(LoadUnaligned<const char*>(root.Object), "hop");
        EXPECT_EQ(LoadUnaligned<int32_t>(OffsetBytes(root.Object.Get(), 8)), 0x01020304);
        EXPECT_EQ(GetFileTypeTag(file.get()), 0x1234u);
    }
}

TEST(FileRoundTrip, ALongListNeedsNoDeepStack) {
    static constexpr TypeDefinition kNodeType[2] = {member::Reference("Next", kNodeType), member::End()};
    std::vector<const void*> nodes(140000);
    for (size_t i = 1; i < nodes.size(); ++i) nodes[i - 1] = &nodes[i];
    const OwnedFile file = Load(Save(kNodeType, nodes.data(), {{32, true}}));
    ASSERT_TRUE(file);
    size_t length = 0;
    for (void* node = GetFileRootAs(file.get(), kNodeType); node; node = LoadUnaligned<void*>(node)) ++length;
    EXPECT_EQ(length, nodes.size());
}

TEST(FileRoundTrip, SectionsAreChosenPreservedAndLoadedAlone) {
    const SampleTree sample;
    const std::string bytes = Save(RoutineType, &sample.root, {.configure = [&](auto* tree, auto*) {
                                       SetFileSectionForObjectsOfType(tree, StepType, 2);
                                       SetFileSectionForObject(tree, sample.points, 2);
                                   }});
    const OwnedFile first = Load(bytes);
    const OwnedFile second =
        Load(Save(RoutineType, GetFileRootAs(first.get(), RoutineType),
                  {.configure = [&](auto* tree, auto*) { PreserveObjectFileSections(tree, first.get()); }}));
    const auto* root = static_cast<Routine*>(GetFileRootAs(second.get(), RoutineType));
    EXPECT_EQ(GetFileSectionOfLoadedObject(second.get(), root->favourites[0]), 2);
    EXPECT_EQ(GetFileSectionOfLoadedObject(second.get(), root->points.Items), 2);
    EXPECT_EQ(GetFileSectionOfLoadedObject(second.get(), root->steps.Items), 0);

    const OwnedReader reader(CreateMemoryFileReader(bytes.size(), bytes.data()));
    alignas(8) uint8_t memory[2048];
    const OwnedFile partial(ReadPartialFileFromReader(reader.get()));
    Vector<PointerFixup> fixups;
    ASSERT_TRUE(ReadFileSectionInPlace(reader.get(), partial.get(), 0, memory));
    ASSERT_TRUE(LoadPointerFixups(reader.get(), partial.get(), 0, &fixups));
    ASSERT_TRUE(FixupFileSectionPhase1(partial.get(), 0, fixups));
    root = static_cast<Routine*>(GetFileRootAs(partial.get(), RoutineType));
    ASSERT_TRUE(root);
    EXPECT_STREQ(root->name, "root");
    EXPECT_FALSE(root->points.Items);
}

TEST(FileRoundTrip, StringIndicesSurviveEveryPlatform) {
    const Step step = {1, 2, 3, "shuffle"};
    const auto useLengths = [](sinew_file_data_tree_writer* tree, sinew_file_builder* builder) {
        SetFileWriterStringCallback(tree, [](void*, const char* text) -> uint32_t { return StringLength(text); }, {});
        SetFileStringDatabaseCRC(builder, 99);
    };
    for (const PlatformProperties platform : kAllPlatforms) {
        const std::string bytes = Save(StepType, &step, {.platform = platform, .configure = useLengths});
        EXPECT_EQ(bytes.find("shuffle"), std::string::npos);
        const OwnedFile file = Load(bytes);
        ASSERT_TRUE(file);
        Variant root;
        GetDataTreeFromFile(file.get(), &root);
        EXPECT_EQ(LoadUnaligned<uint64_t>(&static_cast<Step*>(root.Object.Get())->label), 7u);
        EXPECT_EQ(LoadUnaligned<uint64_t>(&root.Type[3].Name), 5u);
    }
}

TEST(FileRoundTrip, RecompressesOnDiskAndChecksTheCRC) {
    const ScratchFolder folder;
    const SampleTree sample;
    std::string bytes = Save(RoutineType, &sample.root, {.configure = [](auto* tree, auto* builder) {
                                 SetFileDataTreeFlags(tree, ExcludeTypeTree);
                                 SetFileExtraTag(builder, 3, 42);
                             }});
    const std::string name = folder.Put("a.snw", bytes);
    const sinew_compression_type mapping[] = {Crimp1Compression};
    const sinew_compression_type unknown[] = {sinew_compression_type{3}};
    EXPECT_FALSE(RecompressFile(name.c_str(), name.c_str(), 1, unknown));
    EXPECT_TRUE(ScratchFolder::Get(name) == bytes);
    ASSERT_TRUE(RecompressFile(name.c_str(), name.c_str(), 1, mapping));
    EXPECT_LT(GetFileSizeByName(name.c_str()), bytes.size());
    EXPECT_TRUE(FileCRCIsValid(name.c_str()));
    const OwnedFile file(ReadEntireFile(name.c_str()));
    ASSERT_NO_FATAL_FAILURE(ExpectSampleIn(file));
    EXPECT_EQ(file->Header->ExtraTags[3], 42u);

    bytes.back() ^= 1;
    EXPECT_FALSE(FileCRCIsValid(folder.Put("b.snw", bytes).c_str()));
}

TEST(FileRoundTrip, ARawImageIsRebasedWhereItLands) {
    const ScratchFolder folder;
    SampleTree sample;
    sample.root.next = nullptr;  // An offset of 0 would look like null.
    sinew_file_info info{.ExtendedData = {RoutineType, &sample.root}};
    const std::string name = folder.path + "/raw";
    ASSERT_TRUE(ConvertFileToRaw(folder.Put("a.snw", Save(FileInfoType, &info)).c_str(), name.c_str()));

    std::string image = ScratchFolder::Get(name);
    RebasePointers(FileInfoType, image.data(), reinterpret_cast<ptrdiff_t>(image.data()), true);
    const Variant data = reinterpret_cast<sinew_file_info*>(image.data())->ExtendedData;
    ASSERT_TRUE(DataTypesAreEqualWithNames(data.Type, RoutineType));
    auto* copy = static_cast<Routine*>(data.Object.Get());
    copy->next = copy;
    sample.ExpectSameAs(*copy);
}

TEST(FileRoundTrip, ATreeGoesStraightToDiskForAnotherPlatform) {
    const ScratchFolder folder;
    const SampleTree sample;
    const std::string name = folder.path + "/a.snw";
    FileMagicValue magic;
    ASSERT_TRUE(GetMagicValueForPlatform({32, false}, magic));
    sinew_file_data_tree_writer* tree = BeginFileDataTreeWriting(RoutineType, &sample.root, 1, 0);
    EXPECT_TRUE(WriteDataTreeToFile(tree, kCurrentTypeTag, magic, name.c_str(), 2));
    EXPECT_FALSE(WriteDataTreeToFile(tree, kCurrentTypeTag, magic, name.c_str(), 1));  // No section for the types.
    EndFileDataTreeWriting(tree);
    EXPECT_TRUE(FileCRCIsValid(name.c_str()));
    ExpectSampleIn(OwnedFile(ReadEntireFile(name.c_str())));
}

}  // namespace
}  // namespace sinew
