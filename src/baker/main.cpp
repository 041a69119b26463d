#include <cstdio>
#include <cstdlib>

#include "baker/driver/bake.h"
#include "baker/job_kinds.h"
#include "platform/system/fatal.h"

namespace {

void ShowProgress(size_t done, size_t total, const std::string& job, double seconds) {
    std::printf("[%zu/%zu] Baked %s (%.1f s)\n", done, total, job.c_str(), seconds);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    platform::InstallOutOfMemoryHandler();
    if (argc != 3) {
        std::fputs(
            "usage: kestrava-baker CONTENT_FOLDER BUILD_FOLDER\n"
            "KESTRAVA_BAKE_CACHE may name a folder in which several build trees share their results.\n",
            stderr);
        return EXIT_FAILURE;
    }

    const char* sharedCache = std::getenv("KESTRAVA_BAKE_CACHE");
    const baker::BakeResult result = baker::Bake({
        .contentFolder = argv[1],
        .buildFolder = argv[2],
        .cacheFolder = sharedCache && *sharedCache ? sharedCache : std::string(argv[2]) + "/bake-cache",
        .kinds = baker::AllJobKinds(),
        .codeFingerprints =
            {
#include <code_fingerprints.inc>
            },
        .onProgress = ShowProgress,
    });

    for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
    if (result.packWritten) std::printf("Packed %zu files\n", result.files);
    return result.errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
