// Blend-graph files, loaded through the resource manager that shares them, with every node of every graph looked at.

#include "fuzz/fuzz_engine.h"
#include "fuzz/fuzz_support.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "sinew/sinew.h"

using namespace tavrolo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartEngine();
    fuzz::WriteFile("fuzz.snw", {data, size});
    const Ref<BlendGraphFile> file = SinewResourceManager::Instance().LoadBlendGraph("fuzz.snw");
    if (!file) return 0;
    int nodes = 0;
    for (int g = 0; g < file->GetBlendGraphCount(); ++g) {
        const BlendGraphData graph = file->GetBlendGraphData(g);
        if (!graph) continue;
        for (int n = 0; n < graph.Get().Nodes.Count; ++n)
            nodes += sinew::GetDag2BlendNodeData(graph.Get().Nodes[n]) != nullptr;
    }
    return nodes == -1;
}
