#include "game/dance/state/dance_tool.h"

namespace tavrolo {
namespace {

DanceTool* installedTool = nullptr;

}  // namespace

void SetDanceTool(DanceTool* tool) {
    installedTool = tool;
}

DanceTool* GetDanceTool() {
    return installedTool;
}

}  // namespace tavrolo
