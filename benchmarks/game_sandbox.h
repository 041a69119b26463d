#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "engine/foundation/log.h"

namespace bench {

/// The player's folders in a temporary folder, and every report kept, to be printed when the session ends. A game
/// started inside it is torn down, singletons and all, before it ends.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    std::filesystem::path folder;
    orvandel::ReportHandler previous;
    std::mutex mutex;
    std::string reports;
};

}  // namespace bench
