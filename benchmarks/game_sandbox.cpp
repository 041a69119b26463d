#include "game_sandbox.h"

#include <cstdio>

#include "engine/foundation/singleton.h"
#include "support/sandbox.h"

namespace bench {

Sandbox::Sandbox() : folder(MakeScratchFolder((std::filesystem::temp_directory_path() / "kestrava-bench-").string())) {
    PointPlayerFoldersAt(folder.string());
    previous = orvandel::SetReportHandler([this](std::string_view report) {
        std::lock_guard lock(mutex);
        reports.append(report).push_back('\n');
    });
}

Sandbox::~Sandbox() {
    orvandel::DestroySingletons();
    orvandel::SetReportHandler(previous);
    if (!reports.empty()) std::fprintf(stderr, "The game reported:\n%s", reports.c_str());
    std::filesystem::remove_all(folder);
}

}  // namespace bench
