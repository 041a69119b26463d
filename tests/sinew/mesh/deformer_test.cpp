#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sinew/core/cpu_features.h"
#include "sinew/log_capture.h"
#include "sinew/mesh/deform/deformer_registry.h"
#include "sinew/mesh/deform/sse_deform_routines.h"
#include "sinew/mesh/deform/wide_deform_routines.h"
#include "sinew/sinew.h"
#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

struct Vertex {
    float vectors[4][3], uv[2], weights[4];
    uint32_t bones[4];
};

constexpr TypeDefinition kVertexType[] = {layout::Position,
                                          layout::N,
                                          layout::T,
                                          layout::B,
                                          layout::UV2,
                                          member::Real32("BoneWeights", 4),
                                          member::UInt32("BoneIndices", 4),
                                          layout::End};

void ExpectSkinned(const sinew_mesh_deformer& deformer, const int32_t* indices, int misalignment) {
    constexpr int kCount = 7, kMargin = 16;
    constexpr uint8_t kUntouched = 0xAB;
    std::minstd_rand random;
    const auto fraction = [&] { return static_cast<float>(random() % 256) / 255; };
    std::vector<float> storage(16 * 4 + misalignment / 4);
    for (float& value : storage) value = 2 * fraction() - 1;
    const float* matrices = storage.data() + misalignment / 4;

    std::vector<uint8_t> source(kCount * deformer.SourceVertexSize);
    for (int i = 0; i < kCount; ++i) {
        Vertex vertex{.uv = {fraction(), fraction()}};
        for (int slot = 0; slot < 4; ++slot) {
            for (float& value : vertex.vectors[slot]) value = fraction();
            vertex.weights[slot] = fraction();
            vertex.bones[slot] = random() % 4;
        }
        ConvertSingleObject(kVertexType, &vertex, deformer.SourceLayout, &source[i * deformer.SourceVertexSize]);
    }
    std::vector<uint8_t> buffer(kCount * deformer.DestVertexSize + 2 * kMargin + misalignment, kUntouched);
    uint8_t* dest = &buffer[kMargin + misalignment];
    DeformVertices(deformer, indices, matrices, kCount, source.data(), dest);
    for (int i = 1; i <= kMargin; ++i) ASSERT_TRUE(dest[-i] == kUntouched && buffer.end()[-i] == kUntouched);

    for (int i = 0; i < kCount; ++i) {
        Vertex in, out;
        GetSingleVertex(deformer.SourceLayout, source.data(), i, kVertexType, &in);
        GetSingleVertex(deformer.DestLayout, dest, i, kVertexType, &out);
        if (GetVertexBoneCount(deformer.SourceLayout) < 2) in.weights[0] = 1;
        for (int element = 0; element < 12; ++element) {
            const int vector = element / 3, column = element % 3;
            double expected = 0;
            for (int slot = 0; slot < 4; ++slot) {
                const float* m = matrices + 16 * (indices ? indices[in.bones[slot]] : in.bones[slot]) + column;
                const float* v = in.vectors[vector];
                expected += in.weights[slot] * (double{v[0]} * m[0] + v[1] * m[4] + v[2] * m[8] + (vector ? 0 : m[12]));
            }
            ASSERT_NEAR(out.vectors[vector][column], expected, 1e-5);
        }
        ASSERT_TRUE(out.uv[0] == in.uv[0] && out.uv[1] == in.uv[1]);
    }
}

TEST(Deformers, EveryRowIsLinearBlendSkinning) {
    constexpr int32_t indices[] = {2, 0, 3, 1};
    LogCapture log;
    for (bool useSSE : {false, true}) {
        const DeformerRegistry registry(useSSE);
        for (const sinew_deformer_entry& row : registry.Entries()) {
            SCOPED_TRACE(&row - registry.Entries().data());
            sinew_mesh_deformer deformer;
            ASSERT_TRUE(registry.FindDeformer(row.SourceLayout, row.DestLayout, row.Kind, false, deformer));
            EXPECT_EQ(deformer.DirectRoutine, row.DirectRoutine);
            for (int misalignment : {0, 4, 8}) {
                ExpectSkinned(deformer, nullptr, misalignment);
                ExpectSkinned(deformer, indices, misalignment);
            }
        }
    }
    EXPECT_LE(log.messages.size(), 8u) << "Each streaming routine reports misalignment once";
}

template <BoneInfluence Influence>
void RearmBypassReports() {
    SSEDeformRoutine<Influence, DeformationKind::PositionNormal, false>::bypassReported = false;
    SSEDeformRoutine<Influence, DeformationKind::PositionNormal, true>::bypassReported = false;
}

/// The routines that write whole vertices report, once each, the pointers that sent a call to the generic routine;
/// the others hand their calls on without a word.
TEST(Deformers, TheStreamingRoutinesReportTheirFirstBypassOnce) {
    ASSERT_TRUE(CPUHasSSE()) << "every processor that runs this build has SSE";
    constexpr DeformationKind kPN = DeformationKind::PositionNormal;
    struct Row {
        const TypeDefinition* source;
        const TypeDefinition* dest;
        DeformationKind kind;
        void (*rearm)();
        bool checksSource;
    };
    const Row rows[] = {
        {layout::PI1NUV2, layout::PNUV2, kPN, RearmBypassReports<BoneInfluence::OneBone>, false},
        {layout::PW2NUV2, layout::PNUV2, kPN, RearmBypassReports<BoneInfluence::TwoWeights>, false},
        {layout::PW4NUV2, layout::PNUV2, kPN, RearmBypassReports<BoneInfluence::FourWeights>, false},
        {layout::PNUV2, layout::PNUV2, kPN, RearmBypassReports<BoneInfluence::Rigid>, true},
        {layout::PW4NTUV2, layout::PNTUV2, DeformationKind::PositionNormalTangent, nullptr, false},
    };
    struct Misplaced {
        int matrices, source, dest;  // Bytes past a 16-byte boundary.
        const char* pointers;
    };
    constexpr Misplaced kCases[] = {
        {8, 0, 0, "MatrixBuffer4x4 "},
        {8, 0, 8, "MatrixBuffer4x4 DestVertices "},
        {0, 0, 4, "DestVertices "},
        {0, 8, 0, "SourceVertices "},
    };
    constexpr int32_t indices[] = {0, 1, 2, 3};
    const DeformerRegistry registry(true);
    alignas(16) float matrices[16 * 4 + 4] = {};
    alignas(16) uint8_t source[4 * 64 + 16] = {}, dest[4 * 64 + 16];
    LogCapture log;
    for (const Row& row : rows) {
        sinew_mesh_deformer deformer;
        ASSERT_TRUE(registry.FindDeformer(row.source, row.dest, row.kind, false, deformer));
        ASSERT_TRUE(deformer.IsAccelerated);
        for (const Misplaced& misplaced : kCases) {
            for (const int32_t* boneIndices : {static_cast<const int32_t*>(nullptr), indices}) {
                SCOPED_TRACE(testing::Message() << &row - rows << " " << misplaced.pointers << " " << !boneIndices);
                if (row.rearm) row.rearm();
                for (int call = 0; call < 2; ++call) {
                    DeformVertices(deformer, boneIndices, matrices + misplaced.matrices / 4, 3,
                                   source + misplaced.source, dest + misplaced.dest);
                }
                const bool reports = row.rearm && (row.checksSource || misplaced.source == 0);
                if (reports) {
                    const std::string expected = std::string(
                                                     "SSE routine bypassed because the following pointers "
                                                     "were not aligned: ") +
                                                 misplaced.pointers + "  (this message will only appear once)";
                    EXPECT_THAT(log.messages, testing::ElementsAre(expected));
                } else {
                    EXPECT_THAT(log.messages, testing::IsEmpty());
                }
                log.messages.clear();
            }
        }
    }
}

/// The accelerated routines divide no weight byte by 255 but multiply it by the float nearest to 1/255, a unit in its
/// last place off the quotient for some bytes, and those that write whole vertices transform by each bone before they
/// sum rather than blending the matrices first. With the values of these tests (matrix elements within 2, vectors
/// within 1, up to four weights of up to 1) no term nor sum goes past 32, whose last place is 2^-18: the two differ by
/// a few roundings of that size, well under this.
constexpr float kArithmeticDifference = 1.5e-5f;

/// Holds the accelerated output to the plain routine of its own arithmetic to the bit, and to the generic routine's
/// within the difference of arithmetic. Every destination member is a float.
void ExpectAcceleratedBits(const void* fast, const void* plainFour, const void* generic, size_t bytes) {
    ASSERT_EQ(std::memcmp(fast, plainFour, bytes), 0);
    std::vector<float> fastValues(bytes / sizeof(float)), genericValues(fastValues.size());
    std::memcpy(fastValues.data(), fast, bytes);
    std::memcpy(genericValues.data(), generic, bytes);
    for (size_t i = 0; i < fastValues.size(); ++i) ASSERT_NEAR(fastValues[i], genericValues[i], kArithmeticDifference);
}

/// A deformer of the accelerated row's layouts that runs its plain routines.
sinew_mesh_deformer PlainFourFloat(const sinew_mesh_deformer& fast, const DeformerRegistry& accelerated,
                                   const sinew_deformer_entry& row) {
    sinew_mesh_deformer plain = fast;
    const sinew_deformer_entry& plainRow = PlainAcceleratedRows()[&row - accelerated.Entries().data()];
    plain.DirectRoutine = plainRow.DirectRoutine;
    plain.IndexedRoutine = plainRow.IndexedRoutine;
    return plain;
}

TEST(Deformers, AcceleratedRowsGiveThePlainRoutinesBits) {
    constexpr int kCount = 9;
    constexpr int32_t indices[] = {3, 1, 0, 2};
    std::minstd_rand random;
    const auto fraction = [&] { return static_cast<float>(random() % 1000) / 999; };
    alignas(16) float matrices[16 * 4];
    for (float& value : matrices) value = 4 * fraction() - 2;
    const DeformerRegistry generic(false), accelerated(true);
    for (const sinew_deformer_entry& row : accelerated.Entries()) {
        if (!row.IsAccelerated || row.FinishRoutine) continue;  // Those add a step to a row of their own.
        SCOPED_TRACE(&row - accelerated.Entries().data());
        sinew_mesh_deformer fast, plain;
        ASSERT_TRUE(accelerated.FindDeformer(row.SourceLayout, row.DestLayout, row.Kind, false, fast));
        ASSERT_TRUE(generic.FindDeformer(row.SourceLayout, row.DestLayout, row.Kind, true, plain));
        const sinew_mesh_deformer plainFour = PlainFourFloat(fast, accelerated, row);
        alignas(16) uint8_t source[kCount * 128];
        for (int i = 0; i < kCount; ++i) {
            Vertex vertex{.uv = {fraction(), fraction()}};
            for (int slot = 0; slot < 4; ++slot) {
                for (float& value : vertex.vectors[slot]) value = 2 * fraction() - 1;
                vertex.weights[slot] = fraction();
                vertex.bones[slot] = random() % 4;
            }
            ConvertSingleObject(kVertexType, &vertex, row.SourceLayout, &source[i * fast.SourceVertexSize]);
        }
        // With the wide routine refused too, so that the four-float ones are held to the same bits on any processor.
        for (const bool wide : {true, false}) {
            wideDeformAllowed = wide;
            for (const int32_t* boneIndices : {static_cast<const int32_t*>(nullptr), indices}) {
                SCOPED_TRACE(testing::Message() << "wide " << wide << " indexed " << !!boneIndices);
                alignas(16) uint8_t fastOut[kCount * 128], plainFourOut[kCount * 128], plainOut[kCount * 128];
                DeformVertices(fast, boneIndices, matrices, kCount, source, fastOut);
                DeformVertices(plainFour, boneIndices, matrices, kCount, source, plainFourOut);
                DeformVertices(plain, boneIndices, matrices, kCount, source, plainOut);
                ExpectAcceleratedBits(fastOut, plainFourOut, plainOut, kCount * fast.DestVertexSize);
            }
        }
        wideDeformAllowed = true;
    }
}

/// The accelerated arithmetic written out for one vertex: a weight is its byte times 0.003921569; the rows that write
/// whole vertices weight each bone's transform of the position and the normal and sum them (four bones as the last
/// two's sum plus the first two's), the others blend the matrices in slot order and transform by the blend.
std::vector<float> FourFloatSkinned(const sinew_mesh_deformer& deformer, const uint8_t* vertex, const float* matrices) {
    const int bones = GetVertexBoneCount(deformer.SourceLayout);
    const int vectors = static_cast<int>(deformer.Kind);
    const auto component = [&](int vector, int i) {
        float value;
        std::memcpy(&value, vertex + (vector == 0 ? 0 : 2 * bones + 12 * vector) + 4 * i, sizeof value);
        return value;
    };
    const auto turn = [&](const float* m, int vector, int c) {
        const float turned =
            component(vector, 0) * m[c] + component(vector, 1) * m[4 + c] + component(vector, 2) * m[8 + c];
        return vector == 0 ? turned + m[12 + c] : turned;
    };
    float weights[4];
    const float* bone[4];
    for (int slot = 0; slot < bones; ++slot) {
        weights[slot] = static_cast<float>(vertex[12 + slot]) * 0.003921569f;
        bone[slot] = matrices + 16 * vertex[12 + bones + slot];
    }
    float blended[16];
    for (int i = 0; i < 16; ++i) {
        blended[i] = weights[0] * bone[0][i];
        for (int slot = 1; slot < bones; ++slot) blended[i] = blended[i] + weights[slot] * bone[slot][i];
    }
    std::vector<float> out;
    for (int vector = 0; vector < vectors; ++vector) {
        for (int c = 0; c < 3; ++c) {
            const auto weighted = [&](int slot) { return weights[slot] * turn(bone[slot], vector, c); };
            if (vectors > 2) {
                out.push_back(turn(blended, vector, c));
            } else if (bones == 2) {
                out.push_back(weighted(0) + weighted(1));
            } else {
                out.push_back((weighted(2) + weighted(3)) + (weighted(0) + weighted(1)));
            }
        }
    }
    return out;
}

/// The accelerated weighted rows give the bits of their own arithmetic, which are not quite the generic routine's.
TEST(Deformers, AcceleratedWeightedRowsRoundAsTheyAreWritten) {
    constexpr int kCount = 64;
    const DeformerRegistry generic(false), accelerated(true);
    std::minstd_rand random;
    const auto fraction = [&] { return static_cast<float>(random() % 1000) / 999; };
    alignas(16) float matrices[16 * 4];
    for (float& value : matrices) value = 4 * fraction() - 2;
    const std::pair<const TypeDefinition*, const TypeDefinition*> rows[] = {{layout::PW2NUV2, layout::PNUV2},
                                                                            {layout::PW4NUV2, layout::PNUV2},
                                                                            {layout::PW2NTUV2, layout::PNTUV2},
                                                                            {layout::PW4NTBUV2, layout::PNTBUV2}};
    for (const auto& [sourceLayout, destLayout] : rows) {
        const auto kind = static_cast<DeformationKind>(GetTotalObjectSize(destLayout) / 12);
        sinew_mesh_deformer fast, plain;
        ASSERT_TRUE(accelerated.FindDeformer(sourceLayout, destLayout, kind, false, fast));
        ASSERT_TRUE(generic.FindDeformer(sourceLayout, destLayout, kind, false, plain));
        ASSERT_TRUE(fast.IsAccelerated);
        alignas(16) uint8_t source[kCount * 64];
        for (int i = 0; i < kCount; ++i) {
            Vertex vertex{.uv = {fraction(), fraction()}};
            for (int slot = 0; slot < 4; ++slot) {
                for (float& value : vertex.vectors[slot]) value = 2 * fraction() - 1;
                vertex.weights[slot] = static_cast<float>(random() % 256) / 255;
                vertex.bones[slot] = random() % 4;
            }
            ConvertSingleObject(kVertexType, &vertex, sourceLayout, &source[i * fast.SourceVertexSize]);
        }
        alignas(16) uint8_t genericOut[kCount * 64];
        DeformVertices(plain, nullptr, matrices, kCount, source, genericOut);
        for (const bool wide : {true, false}) {
            wideDeformAllowed = wide;
            alignas(16) uint8_t fastOut[kCount * 64];
            DeformVertices(fast, nullptr, matrices, kCount, source, fastOut);
            bool differsFromGeneric = false;
            for (int i = 0; i < kCount; ++i) {
                SCOPED_TRACE(testing::Message()
                             << "kind " << static_cast<int>(kind) << " wide " << wide << " vertex " << i);
                const std::vector<float> expected =
                    FourFloatSkinned(fast, &source[i * fast.SourceVertexSize], matrices);
                ASSERT_EQ(std::memcmp(&fastOut[i * fast.DestVertexSize], expected.data(), 4 * expected.size()), 0);
                differsFromGeneric |=
                    std::memcmp(&genericOut[i * fast.DestVertexSize], expected.data(), 4 * expected.size()) != 0;
            }
            EXPECT_TRUE(differsFromGeneric) << "The fixture no longer tells the two arithmetics apart";
        }
        wideDeformAllowed = true;
    }
}

/// Meshes long enough to take several runs through the fast weighted routine, whose vertices name ever higher bones up
/// to the last one a byte can name, so that the routine's copy of the bones grows as it goes. Every buffer is exactly
/// as long as the call may read, so that the address sanitizer sees a read past the bones in use.
TEST(Deformers, LongWeightedMeshesGiveThePlainRoutinesBits) {
    struct alignas(16) Matrix {
        float values[16];
    };
    const DeformerRegistry generic(false), accelerated(true);
    std::minstd_rand random;
    const auto fraction = [&] { return static_cast<float>(random() % 1000) / 999; };
    for (const TypeDefinition* layout : {layout::PW4NUV2, layout::PW2NUV2}) {
        sinew_mesh_deformer fast, plain;
        ASSERT_TRUE(accelerated.FindDeformer(layout, layout::PNUV2, DeformationKind::PositionNormal, false, fast));
        ASSERT_TRUE(generic.FindDeformer(layout, layout::PNUV2, DeformationKind::PositionNormal, true, plain));
        ASSERT_TRUE(fast.IsAccelerated);
        const auto row =
            std::ranges::find(accelerated.Entries(), fast.DirectRoutine, &sinew_deformer_entry::DirectRoutine);
        const sinew_mesh_deformer plainFour = PlainFourFloat(fast, accelerated, *row);
        for (const int count : {1, 2, 3, 127, 128, 129, 256, 257, 383, 1000}) {
            SCOPED_TRACE(count);
            std::vector<uint8_t> source(size_t{1} * count * fast.SourceVertexSize);
            int highest = 0;
            for (int i = 0; i < count; ++i) {
                Vertex vertex{.uv = {fraction(), fraction()}};
                for (float& value : vertex.vectors[0]) value = 2 * fraction() - 1;
                for (float& value : vertex.vectors[1]) value = 2 * fraction() - 1;
                vertex.bones[0] = i * 256 / count;
                for (int slot = 0; slot < 4; ++slot) {
                    vertex.weights[slot] = static_cast<float>(random() % 256) / 255;
                    if (slot > 0) vertex.bones[slot] = random() % (vertex.bones[0] + 1);
                }
                highest = std::max<int>(highest, vertex.bones[0]);
                ConvertSingleObject(kVertexType, &vertex, layout, &source[size_t{1} * i * fast.SourceVertexSize]);
            }
            std::vector<Matrix> matrices(highest + 1);
            for (Matrix& matrix : matrices) {
                for (float& value : matrix.values) value = 4 * fraction() - 2;
            }
            std::vector<int32_t> indices(highest + 1);
            for (int bone = 0; bone <= highest; ++bone) indices[bone] = highest - bone;

            for (const int32_t* boneIndices : {static_cast<const int32_t*>(nullptr), std::as_const(indices).data()}) {
                std::vector<Matrix> fastOut(count * fast.DestVertexSize / sizeof(Matrix) + 1);
                std::vector<Matrix> plainFourOut(fastOut.size()), plainOut(fastOut.size());
                DeformVertices(fast, boneIndices, matrices[0].values, count, source.data(), fastOut.data());
                DeformVertices(plainFour, boneIndices, matrices[0].values, count, source.data(), plainFourOut.data());
                DeformVertices(plain, boneIndices, matrices[0].values, count, source.data(), plainOut.data());
                ExpectAcceleratedBits(fastOut.data(), plainFourOut.data(), plainOut.data(),
                                      size_t{1} * count * fast.DestVertexSize);
            }
        }
    }
}

/// Through a binding, a mesh is deformed with the plain routine's bits while the fast weighted routine takes the matrix
/// of every bone binding, up to as many as a byte can name; a mesh that names a bone beyond its bindings is left as it
/// was. The matrices are exactly as many as the bones, so that the address sanitizer sees a read past them.
TEST(Deformers, ThroughABindingAMeshGetsThePlainRoutinesBits) {
    struct alignas(16) Matrix {
        float values[16];
    };
    constexpr int kCount = 300;
    const DeformerRegistry accelerated(true);
    std::minstd_rand random;
    const auto fraction = [&] { return static_cast<float>(random() % 1000) / 999; };
    for (const TypeDefinition* layout : {layout::PW4NUV2, layout::PW2NUV2}) {
        sinew_mesh_deformer fast;
        ASSERT_TRUE(accelerated.FindDeformer(layout, layout::PNUV2, DeformationKind::PositionNormal, false, fast));
        const auto row =
            std::ranges::find(accelerated.Entries(), fast.DirectRoutine, &sinew_deformer_entry::DirectRoutine);
        const sinew_mesh_deformer plainFour = PlainFourFloat(fast, accelerated, *row);
        for (const int bindingCount : {1, 40, 300}) {
            SCOPED_TRACE(testing::Message() << GetVertexBoneCount(layout) << " bones, " << bindingCount);
            // The bindings name the skeleton's bones backwards, so that each goes through the table.
            std::vector<std::string> names(bindingCount);
            std::vector<sinew_bone> bones(bindingCount);
            std::vector<sinew_bone_binding> bindings(bindingCount);
            for (int i = 0; i < bindingCount; ++i) {
                names[i] = "bone" + std::to_string(i);
                bones[i] = {.Name = names[i].c_str(), .ParentIndex = kNoParentBone};
                bindings[bindingCount - 1 - i].BoneName = names[i].c_str();
            }
            const sinew_skeleton skeleton{.Bones = {bindingCount, bones.data()}};
            std::vector<uint8_t> source(size_t{1} * kCount * fast.SourceVertexSize);
            for (int i = 0; i < kCount; ++i) {
                Vertex vertex{.uv = {fraction(), fraction()}};
                for (float& value : vertex.vectors[0]) value = 2 * fraction() - 1;
                for (float& value : vertex.vectors[1]) value = 2 * fraction() - 1;
                for (int slot = 0; slot < 4; ++slot) {
                    vertex.weights[slot] = static_cast<float>(random() % 256) / 255;
                    vertex.bones[slot] = random() % std::min(bindingCount, 256);
                }
                ConvertSingleObject(kVertexType, &vertex, layout, &source[size_t{1} * i * fast.SourceVertexSize]);
            }
            sinew_vertex_data data{.Vertices = {layout, kCount, source.data()}};
            sinew_mesh mesh{
                .Name = "Skin", .PrimaryVertexData = &data, .BoneBindings = {bindingCount, bindings.data()}};
            const Owned<sinew_mesh_binding> binding(AllocateMeshBinding(mesh, skeleton, skeleton));
            ASSERT_TRUE(MeshBindingCanDeform(*binding));
            std::vector<Matrix> matrices(bindingCount);
            for (Matrix& matrix : matrices) {
                for (float& value : matrix.values) value = 4 * fraction() - 2;
            }

            std::vector<Matrix> fastOut(kCount * fast.DestVertexSize / sizeof(Matrix)), plainOut(fastOut.size());
            DeformVertices(fast, *binding, matrices[0].values, fastOut.data());
            DeformVertices(plainFour, binding->ToBoneIndices, matrices[0].values, kCount, source.data(),
                           plainOut.data());
            ASSERT_EQ(std::memcmp(fastOut.data(), plainOut.data(), fastOut.size() * sizeof(Matrix)), 0);

            if (bindingCount > 255) continue;
            LogCapture log;
            source[size_t{1} * kCount * fast.SourceVertexSize - 2 * sizeof(float) - 3 * sizeof(float) - 1] =
                static_cast<uint8_t>(bindingCount);
            const Owned<sinew_mesh_binding> beyond(AllocateMeshBinding(mesh, skeleton, skeleton));
            log.Expect("names a bone beyond its");
            const std::vector<Matrix> before = fastOut;
            DeformVertices(fast, *beyond, matrices[0].values, fastOut.data());
            EXPECT_EQ(std::memcmp(fastOut.data(), before.data(), fastOut.size() * sizeof(Matrix)), 0);
        }
    }
}

/// With no vertices a deformation calls nothing, not even the step that finishes the vertices, whichever form it
/// takes; with some, the routine for the kind of look-up runs and then the finishing step.
TEST(Deformers, NoVerticesCallNoRoutine) {
    static std::vector<std::string> calls;
    sinew_mesh_deformer deformer{};
    deformer.DirectRoutine = [](const DeformJob&) { calls.emplace_back("direct"); };
    deformer.IndexedRoutine = [](const DeformJob&) { calls.emplace_back("indexed"); };
    deformer.FinishRoutine = [](int32_t, void*, int32_t) { calls.emplace_back("finish"); };
    const int32_t indices[1] = {};
    const float matrices[16] = {};

    sinew_vertex_data data{.Vertices = {layout::PW4NUV2, 0, nullptr}};
    sinew_mesh mesh{.Name = "Empty", .PrimaryVertexData = &data};
    const sinew_skeleton skeleton{};
    const Owned<sinew_mesh_binding> binding(AllocateMeshBinding(mesh, skeleton, skeleton));
    ASSERT_TRUE(binding);
    DeformVertices(deformer, nullptr, matrices, 0, nullptr, nullptr);
    DeformVertices(deformer, indices, matrices, 0, nullptr, nullptr);
    DeformVertices(deformer, *binding, matrices, nullptr);
    EXPECT_TRUE(calls.empty());

    uint8_t vertex[64] = {};
    DeformVertices(deformer, indices, matrices, 1, vertex, vertex);
    DeformVertices(deformer, nullptr, matrices, 1, vertex, vertex);
    EXPECT_EQ(calls, (std::vector<std::string>{"indexed", "finish", "direct", "finish"}));
}

/// Without SSE nothing is accelerated, and the generic rows serve every layout pair of an accelerated one with a tail
/// of the two texture coordinates, but for the one bone with a tangent, whose source has a third coordinate.
TEST(Deformers, WithoutSSETheGenericRowsServeTheAcceleratedLayouts) {
    const DeformerRegistry plain(false), accelerated(true);
    EXPECT_TRUE(std::ranges::none_of(plain.Entries(), &sinew_deformer_entry::IsAccelerated));
    for (const sinew_deformer_entry& row : accelerated.Entries()) {
        if (!row.IsAccelerated || row.FinishRoutine) continue;
        SCOPED_TRACE(&row - accelerated.Entries().data());
        sinew_mesh_deformer deformer;
        const bool found = plain.FindDeformer(row.SourceLayout, row.DestLayout, row.Kind, false, deformer);
        if (row.SourceLayout == layout::PI1NTUV3) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_FALSE(deformer.IsAccelerated);
        EXPECT_EQ(deformer.TailCopyDwords, 2);
    }
}

TEST(Deformers, TailsMustHaveOneSizeUnlessPartialOnesAreAllowed) {
    const DeformerRegistry registry(false);
    constexpr auto kind = DeformationKind::PositionNormalTangent;
    sinew_mesh_deformer deformer;
    EXPECT_FALSE(registry.FindDeformer(layout::PI1NTUV3, layout::PNTUV2, kind, false, deformer));
    ASSERT_TRUE(registry.FindDeformer(layout::PI1NTUV3, layout::PNTUV2, kind, true, deformer));
    EXPECT_EQ(deformer.TailCopyDwords, 2);
    EXPECT_TRUE(registry.FindDeformer(layout::PW4NTUV2, layout::PNUV2T, kind, false, deformer));
}

}  // namespace
}  // namespace sinew
