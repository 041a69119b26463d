#pragma once

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "sinew/log_capture.h"
#include "sinew/sinew.h"

namespace sinew {

inline constexpr PlatformProperties kAllPlatforms[] = {{64, true}, {64, false}, {32, true}, {32, false}};

/// Empties a memory writer.
inline std::string TakeBytes(const OwnedWriter& writer) {
    uint8_t* buffer;
    int32_t size;
    EXPECT_TRUE(StealMemoryWriterBuffer(writer.get(), &buffer, &size));
    std::string bytes(buffer, buffer + size);
    FreeMemoryWriterBuffer(buffer);
    return bytes;
}

struct SaveOptions {
    PlatformProperties platform = GetThisPlatformProperties();
    sinew_compression_type format = NoCompression;
    uint32_t tag = kCurrentTypeTag;
    std::function<void(sinew_file_data_tree_writer*, sinew_file_builder*)> configure;
};

/// Objects go to section 0 and types to section 1; section 2 stays empty unless configured.
inline std::string Save(const TypeDefinition* type, const void* root, const SaveOptions& options = {}) {
    FileMagicValue magic;
    EXPECT_TRUE(GetMagicValueForPlatform(options.platform, magic));
    sinew_file_builder* builder = BeginFileInMemory(3, options.tag, magic);
    for (int32_t section = 0; section < 3; ++section) SetFileSectionFormat(builder, section, options.format, 4);
    sinew_file_data_tree_writer* tree = BeginFileDataTreeWriting(type, root, 1, 0);
    if (options.configure) options.configure(tree, builder);
    EXPECT_TRUE(WriteDataTreeToFileBuilder(tree, builder));
    EndFileDataTreeWriting(tree);
    const OwnedWriter writer(NewMemoryFileWriter(1024));
    EXPECT_TRUE(EndFileToWriter(builder, writer.get()));
    return TakeBytes(writer);
}

inline OwnedFile Load(const std::string& bytes) {
    return OwnedFile(ReadEntireFileFromMemory(bytes.size(), bytes.data()));
}

class ScratchFolder {
public:
    ScratchFolder() { std::filesystem::create_directory(path); }
    ~ScratchFolder() { std::filesystem::remove_all(path); }

    std::string Put(const std::string& name, const std::string& bytes) const {
        const std::string file = path + "/" + name;
        EXPECT_TRUE(WriteBytes(OwnedWriter(NewFileWriter(file.c_str(), true)).get(), bytes.size(), bytes.data()));
        return file;
    }

    static std::string Get(const std::string& file) {
        const OwnedWriter writer(NewMemoryFileWriter(1024));
        EXPECT_TRUE(CopyFileToWriter(writer.get(), file.c_str()));
        return TakeBytes(writer);
    }

    const std::string path = testing::TempDir() + "/sinew" + std::to_string(std::random_device()());
};

}  // namespace sinew
