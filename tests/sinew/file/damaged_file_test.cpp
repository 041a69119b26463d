#include "sinew/file/file_fixtures.h"
#include "sinew/file/sample_tree.h"

namespace sinew {
namespace {

/// Refuses the huge blocks that damaged sizes ask for, which only take time.
class SmallHeap {
public:
    SmallHeap() {
        GetAllocator(allocate, deallocate);
        SetAllocator([](const char* file, int32_t line, size_t alignment,
                        size_t size) { return size > (1 << 22) ? nullptr : allocate(file, line, alignment, size); },
                     deallocate);
    }
    ~SmallHeap() { SetAllocator(allocate, deallocate); }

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

TEST_P(DamagedFile, ACutFileIsRefused) {
    // A file for this byte order can do without its marshalling records, which come last.
    const size_t needed = GetParam().platform == GetThisPlatformProperties()
                              ? GetFileSectionArray(*Load(bytes)->Header)[0].MixedMarshallingFixupArrayOffset
                              : bytes.size();
    for (size_t size = 0; size < needed; ++size) ASSERT_FALSE(Load(bytes.substr(0, size))) << size;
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

}  // namespace
}  // namespace sinew
