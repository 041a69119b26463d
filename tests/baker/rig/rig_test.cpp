#include "baker/rig/rig.h"

#include "baker/workshop.h"

namespace baker {
namespace {

using RigSources = WorkshopTest;

// The game looks these bones up by name and, lacking one, follows nothing; so a rig without it must not bake.
TEST_F(RigSources, ARigLackingABoneThatTheGameFindsByNameFails) {
    Author("figures/rig.xml", R"(<rigs>
<rig name="male">
  <bone name="bjRoot" at="0 0 0"><bone name="bjCOG" at="0 0.98 0"><bone name="bjLeftHand" at="-0.6 1.3 0"/></bone></bone>
</rig>
</rigs>)");
    const Content content(PathOf("content"));
    Job job(content, "test");
    EXPECT_FALSE(LoadRig(job, "male"));
    ASSERT_FALSE(job.Errors().empty());
    EXPECT_THAT(job.Errors()[0], testing::HasSubstr("figures/rig.xml:2: the game needs a bone called bjLeftCalf"));
    EXPECT_THAT(job.Errors(), testing::Not(testing::Contains(testing::HasSubstr("called bjCOG"))));
    EXPECT_THAT(job.Errors(), testing::Not(testing::Contains(testing::HasSubstr("called bjLeftHand"))));
}

}  // namespace
}  // namespace baker
