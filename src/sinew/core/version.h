#pragma once

#include <cstdint>

namespace sinew {

inline constexpr int32_t kMajorVersion = 2;
inline constexpr int32_t kMinorVersion = 8;
inline constexpr int32_t kCustomization = 18;
inline constexpr int32_t kBuildNumber = 0;

const char* GetVersionString();
void GetVersion(int32_t& major, int32_t& minor, int32_t& customization, int32_t& build);

/// An application passes the numbers that it was built with. Warns when they are not the library's.
bool VersionsMatch(int32_t major, int32_t minor, int32_t customization, int32_t build);

}  // namespace sinew
