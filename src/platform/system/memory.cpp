#include "platform/system/memory.h"

#include <malloc.h>

namespace platform {

void ReturnFreeMemory() {
    // Keeps no slack at the top of each heap, and hands back every wholly free page inside them too.
    malloc_trim(0);
}

}  // namespace platform
