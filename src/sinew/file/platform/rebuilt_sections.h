#pragma once

#include <optional>

#include "sinew/file/load/section_loading.h"

namespace sinew {

/// The sections of a file while platform conversion lays them out anew: three growing parts each, and the records
/// that link them. Nothing of the file changes until `Install`.
class RebuiltSections {
public:
    struct Place {
        uint32_t section;
        int32_t part;
        uint32_t offset;

        Place operator+(size_t bytes) const { return {section, part, static_cast<uint32_t>(offset + bytes)}; }
    };

    explicit RebuiltSections(const FileHeader& header);

    /// Zeroed room in the part that suits the marshalling. Nothing when a section would outgrow the format.
    std::optional<Place> TakeAligned(uint32_t section, uint32_t marshalling, uint64_t size);
    std::optional<Place> TakePacked(uint32_t section, int32_t part, uint64_t size);

    /// Good until more room is taken.
    uint8_t* Bytes(Place place) { return sections[place.section].parts[place.part].data() + place.offset; }

    void AddPointer(Place from, Place to) { pointers.push_back({from, to}); }
    void AddMixedObjects(Place first, Place type, uint32_t count) { mixedObjects.push_back({first, type, count}); }

    /// Joins each section's parts into a block and gives those to the file, with new tables and roots.
    bool Install(sinew_file* file, Vector<SectionFixups>& fixups, Place rootType, Place rootObject) const;

private:
    struct Section {
        Vector<uint8_t> parts[kSectionPartCount];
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
    bool Flatten(Vector<Owned<uint8_t[]>>& blocks) const;
    Vector<SectionFixups> Tables() const;

    Vector<Section> sections;
    Vector<Pointer> pointers;
    Vector<MixedObjects> mixedObjects;
};

}  // namespace sinew
