#include <gmock/gmock.h>

#include "sinew/file/file_fixtures.h"

namespace sinew {
namespace {

TEST(FileBuilder, OrdersBlocksByUnitSizeAndRemovesItsTemporaryFiles) {
    const ScratchFolder folder;
    sinew_file_builder* builder = BeginFile(1, 0, GetThisPlatformMagicValue(), folder.path.c_str(), "same");
    AbortFile(BeginFile(1, 0, GetThisPlatformMagicValue(), folder.path.c_str(), "same"));
    sinew_file_location shorts, text, words;
    WriteFileChunk(builder, 0, 1, 3, "abc", &text);
    WriteFileChunk(builder, 0, 2, 6, "112233", &shorts);
    WriteFileChunk(builder, 0, 4, 8, "pointer!", &words);
    RetargetFileFixup(builder, AddFileFixup(builder, words, 0, shorts), text);
    const OwnedWriter writer(NewMemoryFileWriter(16));
    ASSERT_TRUE(EndFileToWriter(builder, writer.get()));

    EXPECT_EQ(TakeBytes(writer).substr(104 + 44), std::string(8, 0) + std::string("112233\0\0abc\0", 12) +
                                                      std::string(8, 0) + std::string("\x10\0\0\0", 4));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST(FileBuilder, NothingIsDroppedSilently) {
    LeakCheck leaks;
    void (*const mistakes[])(sinew_file_builder*) = {
        [](sinew_file_builder* builder) { WriteFileChunk(builder, 1, 4, 4, "four", nullptr); },
        [](sinew_file_builder* builder) { AddFileFixup(builder, {}, 0, {.SectionIndex = -1}); },
        [](sinew_file_builder* builder) { AddFileFixup(builder, {}, 4, {}); },
        [](sinew_file_builder* builder) { SetFileSectionFormat(builder, 0, sinew_compression_type{3}, 4); },
    };
    for (const auto mistake : mistakes) {
        sinew_file_builder* builder = BeginFileInMemory(1);
        SetFileSectionFormat(builder, 0, NoCompression, 0);
        WriteFileChunk(builder, 0, 4, 8, "12345678", nullptr);
        mistake(builder);
        EXPECT_FALSE(EndFileToWriter(builder, OwnedWriter(NewMemoryFileWriter(64)).get()));
    }
    EXPECT_FALSE(EndFile(BeginFileInMemory(1), "/dev/full"));
}

TEST(FileBuilder, ARecordThatMemoryRefusesFailsTheFileRatherThanLoseAPointer) {
    LeakCheck leaks;
    for (const bool isPointer : {true, false}) {
        sinew_file_builder* builder = BeginFileInMemory(1);
        sinew_file_location words;
        WriteFileChunk(builder, 0, 4, 8, "12345678", &words);
        sinew_file_fixup* refused = nullptr;
        {
            const RefusingHeap heap(0);
            if (isPointer) {
                // Records come in blocks: the store is refused when one fills up, and then hands out one record again
                // and again.
                for (sinew_file_fixup* last = nullptr; refused != last || !refused;) {
                    last = std::exchange(refused, AddFileFixup(builder, words, 0, words));
                }
            } else {
                AddMarshallingFixup(builder, words, words, 1);
            }
        }
        if (isPointer) {
            // The record handed out is the one shared by every fixup that could not be recorded.
            LogCapture log;
            EXPECT_EQ(AddFileFixup(builder, words, 0, {.SectionIndex = 1}), refused);
            log.Expect("To.SectionIndex");
            RetargetFileFixup(builder, refused, words);
        }
        EXPECT_FALSE(EndFileToWriter(builder, OwnedWriter(NewMemoryFileWriter(64)).get()));
    }
}

TEST(FileBuilder, AStartThatMemoryRefusesGivesNullAndLeavesNoTemporaryFile) {
    LeakCheck leaks;
    const ScratchFolder folder;
    for (const bool inMemory : {true, false}) {
        sinew_file_builder* builder = nullptr;
        for (int granted = 0; !builder; ++granted) {
            const RefusingHeap heap(granted);
            builder = inMemory ? BeginFileInMemory(2)
                               : BeginFile(2, 0, GetThisPlatformMagicValue(), folder.path.c_str(), "refused");
            if (!builder) {
                EXPECT_TRUE(std::filesystem::is_empty(folder.path)) << granted;
            }
        }
        AbortFile(builder);
    }
}

TEST(FileBuilder, AnEndThatMemoryRefusesSaysWhatItLackedAndWritesNothing) {
    LeakCheck leaks;
    FileMagicValue foreign;
    ASSERT_TRUE(GetMagicValueForPlatform({32, !GetThisPlatformProperties().IsLittleEndian}, foreign));
    // The intermediate file for another platform is written to memory; in memory, each block is read back to be
    // compressed.
    const std::tuple<FileMagicValue, const char*, const char*> cases[] = {
        {foreign, "memory_writer.cpp", "TargetWriter is not allowed to be NULL"},
        {GetThisPlatformMagicValue(), "file_reader.cpp", "Unable to allocate a reader"},
    };
    for (const auto& [magic, refusedIn, report] : cases) {
        sinew_file_builder* builder = BeginFileInMemory(1, 0, magic);
        WriteFileChunk(builder, 0, 4, 8, "12345678", nullptr);
        const OwnedWriter writer(NewMemoryFileWriter(64));
        LogCapture log;
        {
            const RefusingSource heap(refusedIn);
            EXPECT_FALSE(EndFileToWriter(builder, writer.get()));
        }
        EXPECT_THAT(log.messages, testing::Contains(testing::HasSubstr(report)));
        EXPECT_EQ(TakeBytes(writer), "");
    }
}

TEST(MemoryFiles, SeekReadAndHandOverTheirBuffer) {
    const OwnedWriter writer(NewMemoryFileWriter(4));
    WriteBytes(writer.get(), 10, "0123456789");
    EXPECT_EQ(SeekWriterFromEnd(writer.get(), 5), 5);
    EXPECT_EQ(AlignWriter(writer.get()), 3);
    EXPECT_FALSE(AlignWriterTo(writer.get(), 6));
    const std::string bytes = TakeBytes(writer);
    EXPECT_EQ(bytes, "01234" + std::string(3, 0) + "89");
    uint8_t* buffer;
    int32_t size;
    EXPECT_FALSE(StealMemoryWriterBuffer(writer.get(), &buffer, &size));

    const OwnedReader reader(CreateMemoryFileReader(10, bytes.data()));
    LogCapture log;
    char read[8];
    EXPECT_EQ(reader->ReadAtMost(reader.get(), 7, 8, read), 3);
    EXPECT_EQ(reader->ReadAtMost(reader.get(), 10, 8, read), 0);
    EXPECT_EQ(reader->ReadAtMost(reader.get(), 11, 8, read), 0);
    EXPECT_THAT(log.messages, testing::ElementsAre("FilePosition 11 is out of range [0, 10]"));
}

TEST(DiskFiles, AppendingCreatesAndThenKeeps) {
    const ScratchFolder folder;
    const std::string name = folder.path + "/log";
    const std::string longLine(150000, 'x');
    EXPECT_FALSE(FileExists(name.c_str()));
    EXPECT_TRUE(AppendLineToFile(name.c_str(), "one"));
    EXPECT_TRUE(AppendLineToFile(name.c_str(), longLine.c_str()));
    EXPECT_TRUE(ScratchFolder::Get(name) == "one\n" + longLine + "\n");

    LogCapture log;
    EXPECT_FALSE(AppendLineToFile((name + "/below").c_str(), "two"));
    EXPECT_THAT(log.messages, testing::ElementsAre(testing::StartsWith("CreateFile failed with error \"Not a dir")));
}

TEST(FileCompressor, TakesItsContextFromAFile) {
    const ScratchFolder folder;
    const std::string text = std::string(70000, 'a') + "step";
    const std::string name = folder.Put("text", text);
    for (const auto format : {NoCompression, Crimp1Compression}) {
        const OwnedWriter writer(NewMemoryFileWriter(64));
        sinew_file_compressor* compressor = BeginFileCompression(text.size(), 1, format, true, writer.get());
        EXPECT_TRUE(CompressContentsOfFile(compressor, text.size(), name.c_str()));
        uint32_t size;
        ASSERT_TRUE(EndFileCompression(compressor, size));
        std::string expanded(text.size(), 0);
        EXPECT_TRUE(DecompressDataChunk(format, true, size, TakeBytes(writer).data(), text.size(), expanded.data()));
        EXPECT_TRUE(expanded == text);
    }
}

}  // namespace
}  // namespace sinew
