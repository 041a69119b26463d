#pragma once

#include "baker/markup/element.h"

namespace baker {

/// Turns every `<text>` below `svg` into a `<path>`, so that no picture depends on the fonts of the machine.
/// font-family (a name from content/kit/typefaces.xml), font-size, text-anchor and letter-spacing are read from the
/// element or its ancestors. An unknown face or glyph fails the job.
void ConvertTextToPaths(Job& job, Element& svg);

}  // namespace baker
