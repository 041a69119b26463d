#include <gmock/gmock.h>

#include "engine/frame/sinew_startup.h"
#include "game/stage/models/puppet.h"
#include "game/stage/models/sinew_resource_manager.h"
#include "sinew/sinew.h"
#include "support/engine_test.h"

namespace tavrolo {
namespace {

using testing::HasSubstr;

class BlendGraphFiles : public EngineTest {
protected:
    BlendGraphFiles() {
        InitializeSinew();
        StartEngine({.graphics = false});
        WriteFile("graphs.snw", puppet::GraphFile(2));
        WriteFile("puppet.snw", puppet::ModelFile({{{0, 1, 0}, 0.5f}}));
    }

    static SinewResourceManager& Resources() { return SinewResourceManager::Instance(); }
};

TEST_F(BlendGraphFiles, AreSharedByPathAndKeepWhatTheirGraphsNeedAlive) {
    Ref<BlendGraphFile> file = Resources().LoadBlendGraph("graphs.snw");
    ASSERT_TRUE(file);
    EXPECT_EQ(Resources().LoadBlendGraph("graphs.snw"), file);
    ASSERT_EQ(file->GetBlendGraphCount(), 2);
    EXPECT_FALSE(file->GetBlendGraphData(2));

    BlendGraphData graph = file->GetBlendGraphData(1);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph.Get().Nodes.Count, 1);
    EXPECT_TRUE(sinew::GetDag2BlendNodeData(graph.Get().Nodes[0]));
    Resources().AddDependencies(&graph.Get(), {Resources().LoadFile("puppet.snw")});

    file.Reset();
    EXPECT_EQ(Resources().GetBlendGraphCount(), 1);  // The handle holds it.
    graph = {};
    EXPECT_EQ(Resources().GetBlendGraphCount(), 0);
    EXPECT_EQ(Resources().GetFileCount(), 0);  // Its graph's dependencies went with it.
}

TEST_F(BlendGraphFiles, AFileWithoutGraphsIsReported) {
    EXPECT_FALSE(Resources().LoadBlendGraph("puppet.snw"));
    EXPECT_THAT(TakeReports(), HasSubstr("Could not load file"));
    EXPECT_FALSE(Resources().LoadBlendGraph("absent.snw"));
    EXPECT_THAT(TakeReports(), HasSubstr("absent.snw"));
    EXPECT_EQ(Resources().GetBlendGraphCount(), 0);
}

}  // namespace
}  // namespace tavrolo
