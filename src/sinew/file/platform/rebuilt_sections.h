#pragma once

#include <optional>

#include "sinew/file/load/section_loading.h"

namespace sinew {

/// The sections of a file while platform conversion lays them out anew: three parts each, and the records that link
/// them. The tree is walked twice: the first walk only measures, so that each part is allocated once at its size, and
/// the second lays the same things out in the same places. Nothing of the file changes until `Install`.
class RebuiltSections {
public:
    struct Place {
        uint32_t section;
        int32_t part;
        uint32_t offset;

        Place operator+(size_t bytes) const { return {section, part, static_cast<uint32_t>(offset + bytes)}; }
        friend bool operator==(const Place&, const Place&) = default;
    };

    explicit RebuiltSections(const FileHeader& header);

    /// Ends the measuring walk: zeroed parts of the sizes measured, and room for the records counted. False when
    /// memory is refused.
    bool StartWriting();
    bool IsWriting() const { return writing; }

    /// Zeroed room in the part that suits the marshalling. Nothing when a section would outgrow the format, or when
    /// the writing walk asks for more than the measuring one did.
    std::optional<Place> TakeAligned(uint32_t section, uint32_t marshalling, uint64_t size);
    std::optional<Place> TakePacked(uint32_t section, int32_t part, uint64_t size);

    /// Only while writing.
    uint8_t* Bytes(Place place) { return sections[place.section].parts[place.part].data() + place.offset; }

    void AddPointer(Place from, Place to);
    void AddMixedObjects(Place first, Place type, uint32_t count);

    /// Joins each section's parts into a block and gives those to the file, with new tables and roots.
    bool Install(sinew_file* file, Vector<SectionFixups>& fixups, Place rootType, Place rootObject) const;

private:
    struct Section {
        Vector<uint8_t> parts[kSectionPartCount];
        size_t used[kSectionPartCount] = {};
        uint32_t alignment;

        uint32_t PartStart(int32_t part) const;
    };
    struct Pointer {
        Place from;
        Place to;
    };
    struct MixedObjects {
        Place first;
        Place type;
        uint32_t count;
    };

    SectionReference Resolve(Place place) const;
    /// A block for each section, and the records of each as offsets into those blocks.
    bool WriteFixupsAndFlattenSections(Vector<Owned<uint8_t[]>>& blocks, Vector<SectionFixups>& tables) const;
    Vector<SectionFixups> Tables() const;

    Vector<Section> sections;
    Vector<Pointer> pointers;
    Vector<MixedObjects> mixedObjects;
    size_t pointerCount = 0;
    size_t mixedObjectCount = 0;
    bool writing = false;
};

}  // namespace sinew
