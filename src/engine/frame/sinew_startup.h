#pragma once

namespace tavrolo {

/// Gives Sinew the engine's log, file system and heap, for good. Call it before anything else uses the library, which
/// must free each block through the allocator that made it. Calling it again does no harm.
void InitializeSinew();

}  // namespace tavrolo
