#pragma once

#include <deque>

#include "sinew/file/io/scratch_stream.h"
#include "sinew/file/write/file_builder.h"

namespace sinew {

/// Shared by the half of the builder that collects and the half that writes out.
struct sinew_file_builder {
    struct MixedObjects {
        sinew_file_location type;
        sinew_file_location first;
        int32_t count;
    };

    struct Section {
        sinew_compression_type format = NoCompression;
        uint32_t alignment = 4;
        ScratchStream blocks[kSectionPartCount];
        size_t blockSizes[kSectionPartCount] = {};
        ScratchStream stored;
        // Of the pointers and objects that lie in this section. Callers hold on to fixups, so those must not move.
        std::deque<sinew_file_fixup, LibraryAllocator<sinew_file_fixup>> fixups;
        Vector<MixedObjects> mixedObjects;
    };

    int32_t SectionCount() const { return static_cast<int32_t>(sections.size()); }

    /// In memory, or in the temporary file that ends in the suffix.
    bool OpenScratch(ScratchStream& stream, const std::string& suffix) const {
        return temporaryStem.empty() ? stream.OpenInMemory(memoryBlockSize) : stream.OpenOnDisk(temporaryStem + suffix);
    }

    PlatformProperties platform{};
    FileHeader header{};
    sinew_file_location rootType{};
    sinew_file_location rootObject{};
    Vector<Section> sections;
    std::string temporaryStem;
    int32_t memoryBlockSize = 0;
    sinew_file_fixup refusedFixup{};  // Handed out in place of one that could not be recorded.
    bool ok = true;
};

}  // namespace sinew
