#pragma once

/// The steps of loading, for callers that want only some sections or have their own memory for them: read the sections
/// into a partial file, then run phase 1 on each, then phase 2 on each. Pointers into a section that is not loaded
/// become null.

#include "sinew/core/memory.h"
#include "sinew/file/file.h"

namespace sinew {

/// What it takes to repair one section once it is in memory.
struct SectionFixups {
    Vector<PointerFixup> pointers;
    Vector<MixedMarshallingFixup> marshalling;
};

/// True as well for a section that is empty or loaded already.
bool ReadFileSection(sinew_file_reader* reader, sinew_file* file, int32_t sectionIndex);

/// The destination needs the section's size and alignment, and stays the caller's. Null allocates a block.
bool ReadFileSectionInPlace(sinew_file_reader* reader, sinew_file* file, int32_t sectionIndex, void* destination);

bool LoadPointerFixups(sinew_file_reader* reader, const sinew_file* file, int32_t sectionIndex,
                       Vector<PointerFixup>* fixups);

/// Patches the section's pointers. False when a record points outside the sections.
bool FixupFileSectionPhase1(sinew_file* file, int32_t sectionIndex, std::span<const PointerFixup> fixups);

/// In a byte-reversed file, swaps the objects that mix unit sizes and patches the pointers again.
bool FixupFileSectionPhase2(sinew_file_reader* reader, sinew_file* file, int32_t sectionIndex,
                            std::span<const PointerFixup> fixups);

/// For rewriting a file: loads every section as it was written, unswapped and unpatched, and the tables of each. The
/// records are known to lie inside the sections.
bool ReadSectionsAsWritten(sinew_file_reader* reader, sinew_file* file, Vector<SectionFixups>& fixups);

// The three steps of ReadSectionsAsWritten, for a caller that reports them itself.
bool ReadSectionsUnswapped(sinew_file_reader* reader, sinew_file* file);
/// One table a section; false when memory is refused.
bool AllocateFixupTables(const sinew_file* file, Vector<SectionFixups>& fixups);
bool LoadFixupTables(sinew_file_reader* reader, const sinew_file* file, std::span<SectionFixups> fixups);

}  // namespace sinew
