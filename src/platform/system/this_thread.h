#pragma once

namespace platform {

/// Names the calling thread for debuggers and profilers. A negative priority makes it yield to the others.
void DescribeThisThread(const char* name, int priority);

}  // namespace platform
