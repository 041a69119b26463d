#include "game_sandbox.h"

#include <cstdio>
#include <cstdlib>

#include "engine/foundation/singleton.h"

namespace bench {

Sandbox::Sandbox() : folder(std::filesystem::temp_directory_path() / "kestrava-bench-XXXXXX") {
    std::string name = folder.string();
    if (!mkdtemp(name.data())) std::abort();
    folder = name;
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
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
