#pragma once

namespace sinew {

/// Whether the SSE routines are part of this build and the processor runs them. The processor is asked once; later
/// calls give the stored answer.
bool CPUHasSSE();

}  // namespace sinew
