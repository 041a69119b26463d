#pragma once

#include "engine/foundation/string.h"
#include "game/services/engine_names.h"

/// A file below the common folder may have a version for this platform, at the same place below "[PFP]".
namespace tavrolo {

/// The platform's version, which ends in ".a2"; empty for a picture outside the common folder.
String MapTexturePath(const String& path);

/// The platform's version; for a file outside the common folder, the file itself.
String MapSinewPath(const String& path);

}  // namespace tavrolo
