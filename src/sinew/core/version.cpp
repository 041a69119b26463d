#include "sinew/core/version.h"

#include "sinew/core/log.h"

namespace sinew {

const char* GetVersionString() {
    return "2.8.18.0";
}

void GetVersion(int32_t& major, int32_t& minor, int32_t& customization, int32_t& build) {
    major = kMajorVersion;
    minor = kMinorVersion;
    customization = kCustomization;
    build = kBuildNumber;
}

bool VersionsMatch(int32_t major, int32_t minor, int32_t customization, int32_t build) {
    if (major == kMajorVersion && minor == kMinorVersion && customization == kCustomization && build == kBuildNumber) {
        return true;
    }
    LogWarning(LogOrigin::Version, "Version of DLL (%d.%d.%d.%d) does not match version of .h (%d.%d.%d.%d)",
               kMajorVersion, kMinorVersion, kCustomization, kBuildNumber, major, minor, customization, build);
    return false;
}

}  // namespace sinew
