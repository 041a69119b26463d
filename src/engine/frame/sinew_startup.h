#pragma once

namespace orvandel {

/// Gives Sinew the engine's log, file system and heap, for good. The engine runner calls it before anything reads a
/// Sinew file; the library must free each block through the allocator that made it. Calling it again does no harm.
void InitializeSinew();

}  // namespace orvandel
