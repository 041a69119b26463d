#pragma once

#include <memory>

#include "sinew/curve/curve_fixtures.h"
#include "sinew/sinew.h"
#include "sinew/tube_model.h"

namespace sinew {

/// The tube and three clips in one source file. Clip k (durations 1, 2 and 4 s) moves the root from (0, k, 0)
/// to (duration, k, 0): at local time t the root stands at x = t, and y tells the clips apart. Graphs are built in
/// `dag` from `arena`.
class Dag2Fixture : public testing::Test, public TubeModel {
protected:
    struct Clip {
        Owned<sinew_curve2> curve;
        Owned<sinew_track_group> group;
        Ptr<sinew_track_group> slot;
        sinew_animation animation;
    };

    struct InstanceDeleter {
        void operator()(sinew_dag2_instance* instance) const { FreeDag2Instance(instance); }
    };
    using Instance = std::unique_ptr<sinew_dag2_instance, InstanceDeleter>;

    static constexpr float kDurations[3] = {1, 2, 4};

    Dag2Fixture() {
        for (int k = 0; k < 3; ++k) {
            const float d = kDurations[k];
            // The group keeps pointing at the curve's data. The ramp runs on past the clip's end, so that a looping
            // read inside the clip sees no blend toward its start.
            const float y = float(k);
            clips[k].curve = MakeCurve(CurveFormat::DaK32fC32f, 1, {0, d, 2 * d}, {0, y, 0, d, y, 0, 2 * d, y, 0});
            TrackGroupBuilder* builder = BeginTrackGroup("tube", 0, 1, 1, false);
            BeginTransformTrack(*builder, "root", 0);
            SetTransformTrackPositionCurve(*builder, *clips[k].curve);
            EndTransformTrack(*builder);
            BeginTextTrack(*builder, "steps");
            AddTextEntry(*builder, 0.5f, "clap");
            AddTextEntry(*builder, 1.5f, "stomp");
            EndTextTrack(*builder);
            clips[k].group.reset(EndTrackGroup(builder));
            clips[k].slot = clips[k].group.get();
            clips[k].animation = {"clip", d, 0.25f, 1, {1, &clips[k].slot}};
            animationSlots[k] = &clips[k].animation;
        }
        info.Animations = {3, animationSlots};
        InitializeDag2(&dag);
        dag.Sources = {1, &sourceSlot};
    }

    ~Dag2Fixture() override {
        FreePoseCache(cache);
        FreeMemoryArena(arena);
        EXPECT_THAT(log.messages, testing::IsEmpty());
    }

    int32_t Index(const sinew_dag2_node* node) const { return GetDag2NodeIndex(dag, node); }

    static void Connect(sinew_dag2_node* to, int32_t input, int32_t from, int32_t output = 0) {
        to->InputEdges[input].InputNodeIndex = from;
        to->InputEdges[input].ConnectedOutput = output;
    }

    void Connect(sinew_dag2_node* to, int32_t input, const sinew_dag2_node* from, int32_t output = 0) const {
        Connect(to, input, Index(from), output);
    }

    /// A pose source whose outputs play the clips given, each at Speed 1.
    sinew_dag2_node* Player(std::initializer_list<int32_t> clipIndices) {
        sinew_dag2_node* node = CreateDag2PoseAnimSourceNode(dag, arena);
        const auto count = static_cast<int32_t>(clipIndices.size());
        auto* entries = static_cast<sinew_dag2_pose_anim_source_edge*>(
            MemoryArenaPush(arena, sizeof(sinew_dag2_pose_anim_source_edge) * count));
        auto* outputs =
            static_cast<sinew_dag2_output_edge*>(MemoryArenaPush(arena, sizeof(sinew_dag2_output_edge) * count));
        int32_t i = 0;
        for (const int32_t clip : clipIndices) {
            entries[i] = {0, clip, -1, 0, 1, 1, 0, 0, 0};
            outputs[i++] = {Dag2ParameterType::Pose, "Output", 0, 0, 0};
        }
        GetDag2PoseAnimSourceNodeData(node)->Edges = {count, entries};
        node->OutputEdges = {count, outputs};
        node->ExternalOutputEdgeCount = count;
        return node;
    }

    Instance Instantiate(const sinew_model* source = nullptr, const sinew_model* target = nullptr) {
        return Instance(InstantiateDag2(&dag, source ? source : &model, target ? target : &model));
    }

    /// The root's position in the node's pose, which goes back to the cache.
    Floats RootAt(sinew_dag2_instance& instance, const sinew_dag2_node* node, float time, int32_t output = 0) {
        sinew_local_pose* pose = SampleDag2NodePose(instance, Index(node), output, time, cache);
        if (!pose) return {};
        const float* position = GetLocalPoseTransform(*pose, 0)->Position;
        ReleasePoseToCache(cache, pose);
        return {position[0], position[1], position[2]};
    }

    LeakCheck leaks;
    LogCapture log;
    Clip clips[3];
    Ptr<sinew_animation> animationSlots[3];
    sinew_file_info info = {};
    sinew_dag2_source source = {"clips.snw", &info};
    Ptr<sinew_dag2_source> sourceSlot = &source;
    sinew_memory_arena* arena = NewMemoryArena();
    sinew_pose_cache* cache = NewPoseCache();
    sinew_dag2 dag;
};

}  // namespace sinew
