#include <complex>

#include "sinew/playback/playback_fixture.h"

namespace sinew {
namespace {

constexpr int kRings = 7, kSides = 4, kFrames = 121;
constexpr const char* kBoneNames[] = {"root", "mid", "tip"};

/// Each bone swings about z, so the reference can work in complex numbers.
double Swing(int bone, double t) {
    return 0.6 * std::sin((2 + bone) * t + bone);
}

/// Rings are a third of a unit apart, and each is shared between the bone below it and the next.
double ShareOfNextBone(int ring) {
    return ring % 3 / 3.0;
}

Floats SkinnedByHand(const float* rest, double t) {
    const int ring = static_cast<int>(std::lround(rest[1] * 3));
    std::complex<double> joint, turn = 1, skinned;
    for (int bone = 0; bone < 3; ++bone) {
        turn *= std::polar(1.0, Swing(bone, t));
        const double weight = bone == ring / 3       ? 1 - ShareOfNextBone(ring)
                              : bone == ring / 3 + 1 ? ShareOfNextBone(ring)
                                                     : 0;
        skinned += weight * (joint + turn * std::complex<double>(rest[0], rest[1] - bone));
        joint += turn * std::complex<double>(0, 1);
    }
    return {float(skinned.real()), float(skinned.imag()), rest[2]};
}

Owned<sinew_skeleton> BuildChain(const sinew_bone* bones) {
    SkeletonBuilder* builder = BeginSkeleton(3);
    for (int i = 0; i < 3; ++i) {
        AddBone(*builder, bones[i].Transform.Position, kIdentityQuaternion, kIdentity3x3,
                bones[i].InverseWorldTransform);
        if (i > 0) SetBoneParent(*builder, i, i - 1);
    }
    int32_t remap[3];
    Owned<sinew_skeleton> skeleton(EndSkeleton(builder, remap));
    for (int i = 0; i < 3; ++i) skeleton->Bones[remap[i]].Name = kBoneNames[i];
    return skeleton;
}

Owned<sinew_vertex_data> BuildTube(sinew_tri_topology*& topology) {
    MeshBuilder& builder = *BeginMesh(kRings * kSides, 0, 1, 3, layout::PW2NUV2);
    for (int i = 0; i < kRings * kSides; ++i) {
        const int ring = i / kSides;
        SetPosition(builder, 0.2f * std::cos(i * kPi / 2), ring / 3.0f, 0.2f * std::sin(i * kPi / 2));
        AddWeight(builder, ring / 3, float(1 - ShareOfNextBone(ring)));
        if (ring % 3 != 0) AddWeight(builder, ring / 3 + 1, float(ShareOfNextBone(ring)));
        PushVertex(builder);
    }
    for (int i = 0; i < (kRings - 1) * kSides; ++i) {
        const int next = i - i % kSides + (i + 1) % kSides;
        for (const auto& corners : {std::array{i, next, i + kSides}, std::array{next, next + kSides, i + kSides}}) {
            for (int corner = 0; corner < 3; ++corner) SetVertexIndex(builder, corner, corners[corner]);
            AddTriangle(builder);
        }
    }
    sinew_vertex_data* vertices;
    EndMesh(&builder, vertices, topology);
    return Owned<sinew_vertex_data>(vertices);
}

Owned<sinew_curve2> CompressSwing(int bone) {
    const TypeDefinition* type = GetCurveFormatType(CurveFormat::D4nK16uC15u);
    const CurveCompressionParams params = {.Degree = 3,
                                           .ErrorTolerance = GetOrientationToleranceFromDegrees(0.02f),
                                           .PossibleCompressionTypes = &type,
                                           .PossibleCompressionTypeCount = 1};
    const Floats samples = Tabulate(kFrames, [&](int i) { return Turn(0, 0, 1, Swing(bone, i / (kFrames - 1.0))); });
    BSplineSolver* solver = AllocateBSplineSolver(3, kFrames, 4);
    Owned<sinew_curve2> curve(CompressCurve(solver, SolverEvaluateAsQuaternions | SolverExtraStartKnots, params,
                                            samples.data(), 4, kFrames, 1.0f / (kFrames - 1), nullptr));
    DeallocateBSplineSolver(solver);
    return curve;
}

OwnedFile ThroughAFile(const sinew_file_info& info) {
    sinew_file_data_tree_writer* tree =
        BeginFileDataTreeWriting(FileInfoType, &info, StandardMainSection, StandardMainSection);
    sinew_file_builder* builder = BeginFileInMemory(StandardSectionCount);
    WriteDataTreeToFileBuilder(tree, builder);
    EndFileDataTreeWriting(tree);
    const OwnedWriter writer(NewMemoryFileWriter(4096));
    EXPECT_TRUE(EndFileToWriter(builder, writer.get()));

    uint8_t* bytes;
    int32_t size;
    StealMemoryWriterBuffer(writer.get(), &bytes, &size);
    OwnedFile file(ReadEntireFileFromMemory(size, bytes));
    FreeMemoryWriterBuffer(bytes);
    return file;
}

using SkinnedTube = PlaybackFixture;

TEST_F(SkinnedTube, BuiltWrittenLoadedPlayedAndSkinnedMatchesItsSource) {
    Animate({{"root", nullptr, CompressSwing(0)},
             {"mid", Constant({0, 1, 0}), CompressSwing(1)},
             {"tip", Constant({0, 1, 0}), CompressSwing(2)}});
    sinew_tri_topology* topology;
    const auto vertices = BuildTube(topology);
    const auto chain = BuildChain(bones);
    sinew_bone_binding boneBindings[] = {{kBoneNames[0]}, {kBoneNames[1]}, {kBoneNames[2]}};
    sinew_material_binding material = {};
    sinew_mesh sourceMesh = {.Name = "skin",
                             .PrimaryVertexData = vertices.get(),
                             .PrimaryTopology = topology,
                             .MaterialBindings = {1, &material},
                             .BoneBindings = {3, boneBindings}};
    sinew_model_mesh_binding meshSlot = {&sourceMesh};
    sinew_model sourceModel = {"tube", chain.get(), kIdentityTransform, {1, &meshSlot}};
    Ptr<sinew_model> modelSlot = &sourceModel;
    Ptr<sinew_animation> animationSlot = &animation;

    const OwnedFile file = ThroughAFile({.Models = {1, &modelSlot}, .Animations = {1, &animationSlot}});
    const sinew_file_info* info = GetFileInfo(file.get());
    ASSERT_TRUE(info);
    const sinew_model& loaded = *info->Models[0];
    const sinew_mesh& mesh = *loaded.MeshBindings[0].Mesh;
    FreeModelInstance(std::exchange(instance, InstantiateModel(loaded)));
    sinew_control* control = StartAnimationOnInstance(0, *info->Animations[0], *instance);
    const Owned<sinew_mesh_binding> binding(AllocateMeshBinding(mesh, *loaded.Skeleton, *loaded.Skeleton));
    const Owned<sinew_mesh_deformer> deformer(
        NewMeshDeformer(GetMeshVertexType(mesh), layout::PNUV2, DeformationKind::PositionNormal));
    ASSERT_EQ(GetMeshVertexCount(mesh), kRings * kSides);

    for (float t = 0; t <= 1; t += 0.0625f) {
        Locate(0, t);
        alignas(16) float skinned[kRings * kSides][8];
        DeformVertices(*deformer, binding->ToBoneIndices, world->Composite(0), kRings * kSides, GetMeshVertices(mesh),
                       skinned);
        for (int i = 0; i < kRings * kSides; ++i) {
            const auto rest =
                LoadUnaligned<std::array<float, 3>>(OffsetBytes(GetMeshVertices(mesh), i * deformer->SourceVertexSize));
            EXPECT_THAT(Floats(skinned[i], skinned[i] + 3), IsNear(SkinnedByHand(rest.data(), t), 0.0015f))
                << "vertex " << i << " at " << t;
        }
    }
    FreeControl(control);
}

}  // namespace
}  // namespace sinew
