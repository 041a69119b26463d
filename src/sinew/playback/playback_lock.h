#pragma once

namespace sinew {

/// Guards what all threads share: the pools and lists of controls, instances and bindings, and the caches. So one
/// thread may set a model up while another plays a different one. Clocks and sampling take no lock: an instance and its
/// controls belong to one thread at a time. Whoever walks a global list holds this meanwhile. It may be nested.
class PlaybackLock {
public:
    PlaybackLock();
    ~PlaybackLock();
    PlaybackLock(const PlaybackLock&) = delete;
    PlaybackLock& operator=(const PlaybackLock&) = delete;
};

}  // namespace sinew
