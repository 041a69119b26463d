#pragma once

namespace sinew {

/// Whether the SSE routines are part of this build. Every processor that can run such a build has SSE.
constexpr bool SSEIsAvailable() {
#ifdef __SSE__
    return true;
#else
    return false;
#endif
}

}  // namespace sinew
