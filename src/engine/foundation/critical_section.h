#pragma once

#include <mutex>

#include "engine/foundation/non_copyable.h"

namespace orvandel {

/// A lock that its owner may take again. Hold it with a `ScopedLock`.
class CriticalSection : NonCopyable {
public:
    void Lock() { mutex.lock(); }
    void Unlock() { mutex.unlock(); }

private:
    std::recursive_mutex mutex;
};

class ScopedLock : NonCopyable {
public:
    [[nodiscard]] explicit ScopedLock(CriticalSection& section) : section(section) { section.Lock(); }
    ~ScopedLock() { section.Unlock(); }

private:
    CriticalSection& section;
};

}  // namespace orvandel
