#include "platform/system/memory.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator serves every block in its builds, and the heap then holds almost nothing.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace platform {

void ReturnFreeMemory() {
#if defined(__SANITIZE_ADDRESS__)
    // Empties its quarantine of freed blocks and hands their pages back.
    __sanitizer_purge_allocator();
#endif
    // Keeps no slack at the top of each heap, and hands back every wholly free page inside them too.
    malloc_trim(0);
}

}  // namespace platform
