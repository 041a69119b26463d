#include <algorithm>
#include <cstdlib>

#include "engine/frame/engine_runner.h"
#include "game/app/tavrolo_application.h"
#include "game/services/save/display_settings.h"
#include "platform/system/fatal.h"

int main(int argumentCount, char** argumentValues) {
    platform::InstallOutOfMemoryHandler();
    const std::vector<std::string> arguments(argumentValues, argumentValues + argumentCount);
    const bool reset = std::find(arguments.begin(), arguments.end(), "-reset") != arguments.end();

    tavrolo::TavroloApplication application(tavrolo::DisplaySettings::Load(reset));
    orvandel::EngineRunner runner(arguments, application);
    runner.Run();
    return runner.Shutdown() ? EXIT_SUCCESS : EXIT_FAILURE;
}
