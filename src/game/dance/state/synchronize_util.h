#pragma once

namespace tavrolo {

/// Holds no data and has no work on this platform. The dance owns one for as long as it lives.
class SynchronizeUtil {
public:
    virtual ~SynchronizeUtil() = default;
};

}  // namespace tavrolo
