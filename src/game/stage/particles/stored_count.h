#pragma once

#include "engine/data/object/serializer.h"
#include "engine/foundation/log.h"
#include "game/services/engine_names.h"

namespace tavrolo {

/// Visits a number that the caller is about to allocate by. One that is outside 0 to `limit` is reported and refused:
/// the result is 0, so that a damaged effect stays empty and does not run with a made-up size.
inline int SerializeCountOrNone(Serializer& serializer, const char* key, int count, int limit) {
    if (!serializer.Field(key, count) || !serializer.IsReading() || (count >= 0 && count <= limit)) return count;
    DebugPrint("%s: refused %d as \"%s\", which goes from 0 to %d", serializer.GetSourceName().CStr(), count, key,
               limit);
    return 0;
}

}  // namespace tavrolo
