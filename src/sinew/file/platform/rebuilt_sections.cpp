#include "sinew/file/platform/rebuilt_sections.h"

#include <algorithm>

#include "sinew/core/memory_ops.h"

namespace sinew {

uint32_t RebuiltSections::Section::PartStart(int32_t part) const {
    size_t start = 0;
    for (int32_t earlier = 0; earlier < part; ++earlier) start += AlignUp(parts[earlier].size(), alignment);
    return static_cast<uint32_t>(start);
}

RebuiltSections::RebuiltSections(const FileHeader& header) {
    for (const FileSection& section : GetFileSectionArray(header)) {
        sections.push_back({.alignment = std::max(section.InternalAlignment, uint32_t{alignof(Ptr<void>)})});
    }
}

std::optional<RebuiltSections::Place> RebuiltSections::TakeAligned(uint32_t section, uint32_t marshalling,
                                                                   uint64_t size) {
    const int32_t part = marshalling == 4 ? 0 : marshalling == 2 ? 1 : 2;
    Vector<uint8_t>& bytes = sections[section].parts[part];
    bytes.resize(AlignUp(bytes.size(), sections[section].alignment));
    return TakePacked(section, part, size);
}

std::optional<RebuiltSections::Place> RebuiltSections::TakePacked(uint32_t section, int32_t part, uint64_t size) {
    if (sections[section].PartStart(kSectionPartCount) + size > INT32_MAX - kMaxSectionAlignment) return std::nullopt;
    Vector<uint8_t>& bytes = sections[section].parts[part];
    const Place place{section, part, static_cast<uint32_t>(bytes.size())};
    bytes.resize(bytes.size() + size);
    return place;
}

SectionReference RebuiltSections::Resolve(Place place) const {
    return {place.section, sections[place.section].PartStart(place.part) + place.offset};
}

bool RebuiltSections::Flatten(Vector<Owned<uint8_t[]>>& blocks) const {
    for (const Section& section : sections) {
        const uint32_t size = section.PartStart(kSectionPartCount);
        Owned<uint8_t[]>& block = blocks.emplace_back();
        if (size == 0) continue;
        block.reset(static_cast<uint8_t*>(Allocate(size, section.alignment)));
        if (!block) {
            LogError(LogOrigin::DataType,
                     "WriteFixupsAndFlattenSections: Failed to create flattened array (attempting: %d", size);
            return false;
        }
        std::fill_n(block.get(), size, 0);
        for (int32_t part = 0; part < kSectionPartCount; ++part) {
            std::copy(section.parts[part].begin(), section.parts[part].end(), block.get() + section.PartStart(part));
        }
    }
    return true;
}

Vector<SectionFixups> RebuiltSections::Tables() const {
    Vector<SectionFixups> tables(sections.size());
    for (const auto& [from, to] : pointers)
        tables[from.section].pointers.push_back({Resolve(from).Offset, Resolve(to)});
    for (const auto& [first, type, count] : mixedObjects) {
        tables[first.section].marshalling.push_back({count, Resolve(first).Offset, Resolve(type)});
    }
    return tables;
}

bool RebuiltSections::Install(sinew_file* file, Vector<SectionFixups>& fixups, Place rootType, Place rootObject) const {
    Vector<Owned<uint8_t[]>> blocks;
    if (!Flatten(blocks)) return false;
    fixups = Tables();
    FreeAllFileSections(file);
    for (size_t index = 0; index < sections.size(); ++index) {
        FileSection& entry = GetFileSectionArray(*file->Header)[index];
        entry.InternalAlignment = sections[index].alignment;
        entry.First16Bit = sections[index].PartStart(1);
        entry.First8Bit = sections[index].PartStart(2);
        entry.ExpandedDataSize = sections[index].PartStart(kSectionPartCount);
        entry.PointerFixupArrayCount = static_cast<uint32_t>(fixups[index].pointers.size());
        entry.MixedMarshallingFixupArrayCount = static_cast<uint32_t>(fixups[index].marshalling.size());
        file->Sections[index] = blocks[index].release();
    }
    file->Header->RootObjectTypeDefinition = Resolve(rootType);
    file->Header->RootObject = Resolve(rootObject);
    return true;
}

}  // namespace sinew
