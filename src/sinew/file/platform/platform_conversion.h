#pragma once

#include "sinew/file/load/section_loading.h"

namespace sinew {

/// Rebuilds a file's sections for another pointer size or byte order, by walking its tree with the types that it
/// brings; whatever the root does not reach is dropped. The file must be as ReadSectionsAsWritten leaves it, and is
/// left in that state for the destination, with new tables in `fixups`. On failure it keeps its sections.
bool ConvertFileForPlatform(PlatformProperties source, PlatformProperties destination, sinew_file* file,
                            Vector<SectionFixups>& fixups);

}  // namespace sinew
