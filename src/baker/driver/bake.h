#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "baker/core/job.h"

namespace baker {

struct BakeSettings {
    std::string contentFolder;
    std::string buildFolder;  ///< Receives the pack, and the same files loose in "baked".
    std::string cacheFolder;
    std::span<const JobKind> kinds;

    /// For each subfolder of src/baker, a hash of its code. cmake/FingerprintCode.cmake works them out.
    std::map<std::string, std::string> codeFingerprints;

    /// Told of each job that had to run, as it ends. Called from the workers, one call at a time.
    std::function<void(size_t done, size_t total, const std::string& job, double seconds)> onProgress;
};

struct BakeResult {
    size_t jobsRun = 0;
    size_t files = 0;
    bool packWritten = false;
    std::vector<std::string> errors;  ///< If there are any, the pack is left as it was.
};

/// Brings the data up to date with the content, on all cores. Jobs whose results are in the cache do not run.
BakeResult Bake(const BakeSettings& settings);

}  // namespace baker
