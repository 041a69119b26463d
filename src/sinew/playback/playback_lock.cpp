#include "sinew/playback/playback_lock.h"

#include <mutex>

namespace sinew {
namespace {

std::recursive_mutex& Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

PlaybackLock::PlaybackLock() {
    Mutex().lock();
}

PlaybackLock::~PlaybackLock() {
    Mutex().unlock();
}

}  // namespace sinew
