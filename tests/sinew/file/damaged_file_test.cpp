#include <algorithm>
#include <cstddef>
#include <cstring>

#include "sinew/file/file_fixtures.h"
#include "sinew/file/sample_tree.h"

namespace sinew {
namespace {

/// Refuses the huge blocks that damaged sizes ask for, which only take time, and remembers the largest asked for.
class SmallHeap {
public:
    SmallHeap() {
        GetAllocator(allocate, deallocate);
        largest = 0;
        SetAllocator(
            [](const char* file, int32_t line, size_t alignment, size_t size) {
                largest = std::max(largest, size);
                return size > (1 << 22) ? nullptr : allocate(file, line, alignment, size);
            },
            deallocate);
    }
    ~SmallHeap() { SetAllocator(allocate, deallocate); }

    static inline size_t largest;

private:
    static inline sinew_allocate_callback allocate;
    static inline sinew_deallocate_callback deallocate;
};

struct Flavour {
    PlatformProperties platform;
    sinew_compression_type format;
};

class DamagedFile : public testing::TestWithParam<Flavour> {
protected:
    LeakCheck leaks;
    SmallHeap heap;
    SampleTree sample;
    std::string bytes = Save(RoutineType, &sample.root, {GetParam().platform, GetParam().format});
};

// Even where all that is missing is the marshalling records at the end, which a file for this byte order never needs.
TEST_P(DamagedFile, ACutFileIsRefused) {
    ASSERT_TRUE(Load(bytes));
    for (size_t size = 0; size < bytes.size(); ++size) ASSERT_FALSE(Load(bytes.substr(0, size))) << size;
}

TEST_P(DamagedFile, WhateverLoadsCanBeWalked) {
    int loaded = 0;
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        constexpr uint8_t kFlips[] = {0x01, 0x04, 0x80, 0xFF, 0x10};
        damaged[at] ^= kFlips[at % std::size(kFlips)];
        const OwnedFile file = Load(damaged);
        const void* root = file ? GetFileRootAs(file.get(), RoutineType) : nullptr;
        if (!root || file->Header->StringDatabaseCRC != 0) continue;
        // Writing touches every byte that the root reaches.
        ASSERT_TRUE(Load(Save(RoutineType, root))) << at;
        ++loaded;
    }
    EXPECT_GT(loaded, 0);
}

INSTANTIATE_TEST_SUITE_P(, DamagedFile,
                         testing::Values(Flavour{{64, true}, NoCompression}, Flavour{{64, true}, Crimp1Compression},
                                         Flavour{{64, false}, NoCompression}, Flavour{{32, false}, NoCompression},
                                         Flavour{{32, true}, Crimp1Compression}));

TEST(DamagedSizes, ASectionExpandsOnlyWithinBounds) {
    LeakCheck leaks;
    SmallHeap heap;
    SampleTree sample;
    const std::string bytes = Save(RoutineType, &sample.root);
    const auto withExpandedSizes = [&](std::initializer_list<std::pair<int, uint32_t>> sizes) {
        std::string damaged = bytes;
        FileHeader header;
        std::memcpy(&header, damaged.data() + sizeof(FileMagicValue), sizeof header);
        for (const auto& [index, size] : sizes) {
            const size_t at = sizeof(FileMagicValue) + header.SectionArrayOffset + index * sizeof(FileSection) +
                              offsetof(FileSection, ExpandedDataSize);
            std::memcpy(damaged.data() + at, &size, sizeof size);
        }
        return damaged;
    };

    // Section 2 is empty: it stores nothing, so all of it is the zeros that a short stored section expands with.
    const OwnedFile padded = Load(withExpandedSizes({{2, 4096}}));
    ASSERT_TRUE(padded);
    const auto* block = static_cast<const uint8_t*>(padded->Sections[2]);
    EXPECT_TRUE(std::all_of(block, block + 4096, [](uint8_t byte) { return byte == 0; }));

    struct Case {
        std::initializer_list<std::pair<int, uint32_t>> sizes;
        size_t claim;
    };
    const Case kRefused[] = {
        {{{2, 1u << 30}}, 1u << 30},
        {{{0, 50u << 20}, {1, 50u << 20}, {2, 50u << 20}}, 50u << 20},
    };
    for (const Case& refused : kRefused) {
        LogCapture log;
        heap.largest = 0;
        EXPECT_FALSE(Load(withExpandedSizes(refused.sizes))) << refused.claim;
        EXPECT_LT(heap.largest, refused.claim) << "a damaged size was allocated";
        log.Expect("more than any Sinew file holds");
    }
}

TEST(FileInfo, IsRefusedWhenItsNumbersMakeNoSense) {
    sinew_bone bone{.Name = "hips", .ParentIndex = kNoParentBone};
    sinew_skeleton skeleton{.Name = "dancer", .Bones = {1, &bone}};
    const float values[] = {0, 1};
    FloatCurveData data;
    sinew_vector_track track{.Name = "smile", .Dimension = 1};
    CurveMakeStaticDaK32fC32f(track.ValueCurve, data, 2, 1, 1, values, values);
    sinew_track_group group{.Name = "dancer", .VectorTracks = {1, &track}};
    Ptr<sinew_skeleton> skeletons = &skeleton;
    Ptr<sinew_track_group> groups = &group;
    const sinew_file_info info{.Skeletons = {1, &skeletons}, .TrackGroups = {1, &groups}};
    const auto loads = [&] { return GetFileInfo(Load(Save(FileInfoType, &info)).get()) != nullptr; };

    EXPECT_TRUE(loads());
    bone.ParentIndex = 5;
    EXPECT_FALSE(loads());
    bone.ParentIndex = kNoParentBone;
    track.Dimension = 2;
    EXPECT_FALSE(loads());
    EXPECT_FALSE(GetFileInfo(Load(Save(SkeletonType, &skeleton)).get()));
}

TEST(FileInfo, AnOlderLayoutIsConvertedOnce) {
    constexpr TypeDefinition kOldInfoType[] = {member::Int32("Gone"), member::Reference("ArtToolInfo", ArtToolInfoType),
                                               member::End()};
    sinew_art_tool_info tool{.UnitsPerMeter = 100};
    const Array<sinew_art_tool_info> old{7, &tool};
    const OwnedFile file = Load(Save(kOldInfoType, &old, {.tag = 0x80000010}));
    LogCapture log;
    const sinew_file_info* info = GetFileInfo(file.get());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ArtToolInfo->UnitsPerMeter, 100);
    EXPECT_EQ(GetFileInfo(file.get()), info);
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST(DamagedForeignFile, AnArrayElementThatCannotBeConvertedIsReportedByItsArray) {
    const Step step{1, 2, 3, "abc"};
    const Array<Step> steps{1, const_cast<Step*>(&step)};
    const VariantArray points{StepType, 1, const_cast<Step*>(&step)};
    const TypeDefinition arrayRoot[] = {member::Array("Steps", StepType), member::End()};
    const TypeDefinition variantRoot[] = {member::VariantArray("Points"), member::End()};
    const std::tuple<const TypeDefinition*, const void*, const char*> cases[] = {
        {arrayRoot, &steps, "ReferenceToArrayMember"}, {variantRoot, &points, "ReferenceToVariantArrayMember"}};
    for (const auto& [type, root, member] : cases) {
        // The element's label is the last thing in its section: without its terminator it runs off the end.
        std::string bytes = Save(type, root, {{32, true}});
        const size_t label = bytes.find(std::string("abc\0", 4));
        ASSERT_NE(label, std::string::npos);
        bytes[label + 3] = 'x';
        LogCapture log;
        EXPECT_FALSE(Load(bytes));
        const std::vector<std::string> reports = {
            "PlatformConversion::CopySubObjects: Failed to copy " + std::string(member) + " SubObjects",
            "PlatformConversion::TraverseTree: Failed to CopySubObjects",
            "PlatformConversion: Initial tree traversal failed"};
        EXPECT_THAT(log.messages, testing::IsSupersetOf(reports));
    }
}

TEST(DamagedForeignFile, ATypeWhoseNameCannotBeConvertedIsReportedAsItsType) {
    static constexpr TypeDefinition kLeaf[] = {member::Int32("Tip"), member::End()};
    const TypeDefinition branch[] = {member::Variant("Leaf"), member::End()};
    const int32_t tip = 7;
    const Variant leaf{kLeaf, const_cast<int32_t*>(&tip)};
    // The root's own type, and a type first reached from an object.
    const std::pair<const TypeDefinition*, const void*> cases[] = {{kLeaf, &tip}, {branch, &leaf}};
    for (const auto& [type, root] : cases) {
        // The name is the last thing in its section: without its terminator, and the padding after it, it runs off
        // the end.
        std::string bytes = Save(type, root, {{32, true}});
        const size_t name = bytes.rfind(std::string("Tip\0", 4));
        ASSERT_NE(name, std::string::npos);
        for (size_t i = name + 3; i < bytes.size() && bytes[i] == 0; ++i) bytes[i] = 'x';
        LogCapture log;
        EXPECT_FALSE(Load(bytes));
        EXPECT_EQ(std::ranges::count(log.messages, "PlatformConversion::TraverseTree: Failed to copy type"), 1)
            << testing::PrintToString(log.messages);
        EXPECT_EQ(std::ranges::count(log.messages, "PlatformConversion::TraverseTree: Failed to CopySubObjects"),
                  type == branch ? 1 : 0);
    }
}

}  // namespace
}  // namespace sinew
