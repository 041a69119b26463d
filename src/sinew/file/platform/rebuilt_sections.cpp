#include "sinew/file/platform/rebuilt_sections.h"

#include <algorithm>
#include <utility>

#include "sinew/core/memory_ops.h"

namespace sinew {

namespace {

/// Room after each flattened block that nothing is laid out in.
constexpr uint32_t kSpareBytes = 16;

}  // namespace

uint32_t RebuiltSections::Section::PartStart(int32_t part) const {
    size_t start = 0;
    for (int32_t earlier = 0; earlier < part; ++earlier) start += AlignUp(used[earlier], alignment);
    return static_cast<uint32_t>(start);
}

RebuiltSections::RebuiltSections(const FileHeader& header) {
    for (const FileSection& section : GetFileSectionArray(header)) {
        sections.push_back({.alignment = std::max(section.InternalAlignment, uint32_t{alignof(Ptr<void>)})});
    }
}

bool RebuiltSections::StartWriting() {
    writing = Fallibly([&] {
        for (Section& section : sections) {
            for (int32_t part = 0; part < kSectionPartCount; ++part) {
                section.parts[part].resize(std::exchange(section.used[part], 0));
            }
        }
        pointers.reserve(std::exchange(pointerCount, 0));
        mixedObjects.reserve(std::exchange(mixedObjectCount, 0));
    });
    return writing;
}

std::optional<RebuiltSections::Place> RebuiltSections::TakeAligned(uint32_t section, uint32_t marshalling,
                                                                   uint64_t size) {
    const int32_t part = marshalling == 4 ? 0 : marshalling == 2 ? 1 : 2;
    size_t& used = sections[section].used[part];
    const size_t aligned = AlignUp(used, sections[section].alignment);
    if (writing && aligned > sections[section].parts[part].size()) return std::nullopt;
    used = aligned;
    return TakePacked(section, part, size);
}

std::optional<RebuiltSections::Place> RebuiltSections::TakePacked(uint32_t section, int32_t part, uint64_t size) {
    Section& rebuilt = sections[section];
    if (rebuilt.PartStart(kSectionPartCount) + size > INT32_MAX - kMaxSectionAlignment - kSpareBytes ||
        (writing && rebuilt.used[part] + size > rebuilt.parts[part].size())) {
        return std::nullopt;
    }
    const Place place{section, part, static_cast<uint32_t>(rebuilt.used[part])};
    rebuilt.used[part] += size;
    return place;
}

void RebuiltSections::AddPointer(Place from, Place to) {
    if (writing) {
        pointers.push_back({from, to});
    } else {
        ++pointerCount;
    }
}

void RebuiltSections::AddMixedObjects(Place first, Place type, uint32_t count) {
    if (writing) {
        mixedObjects.push_back({first, type, count});
    } else {
        ++mixedObjectCount;
    }
}

SectionReference RebuiltSections::Resolve(Place place) const {
    return {place.section, sections[place.section].PartStart(place.part) + place.offset};
}

bool RebuiltSections::WriteFixupsAndFlattenSections(Vector<Owned<uint8_t[]>>& blocks,
                                                    Vector<SectionFixups>& tables) const {
    for (const Section& section : sections) {
        const uint32_t size = section.PartStart(kSectionPartCount);
        Owned<uint8_t[]>& block = blocks.emplace_back();
        if (size == 0) continue;
        block.reset(static_cast<uint8_t*>(Allocate(size + kSpareBytes, section.alignment)));
        if (!block) {
            LogError(LogOrigin::DataType,
                     "WriteFixupsAndFlattenSections: Failed to create flattened array (attempting: %d",
                     size + kSpareBytes);
            return false;
        }
        std::fill_n(block.get(), size + kSpareBytes, 0);
        for (int32_t part = 0; part < kSectionPartCount; ++part) {
            std::copy(section.parts[part].begin(), section.parts[part].end(), block.get() + section.PartStart(part));
        }
    }
    tables = Tables();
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
    if (!WriteFixupsAndFlattenSections(blocks, fixups)) return false;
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
