/// Skinning the test dancer's mesh: a plain scalar loop as the yardstick, then the deformer that the game uses.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "sinew/sinew.h"
#include "test_dancer.h"

namespace bench {
namespace {

/// The baked layout of a skinned vertex, and what deforming leaves of it.
struct SkinVertex {
    float position[3];
    uint8_t weights[4];  // Out of 255.
    uint8_t bones[4];    // Into the mesh's bone bindings.
    float normal[3];
    float uv[2];
};
struct DeformedVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

/// What both cases share: the mesh, its binding to the skeleton, a pose, and a buffer to write.
struct SkinJob {
    const sinew::sinew_mesh& mesh = *GetTestDancer().Model().MeshBindings[0].Mesh;
    sinew::sinew_mesh_binding* binding =
        sinew::AllocateMeshBinding(mesh, *GetTestDancer().Model().Skeleton, *GetTestDancer().Model().Skeleton);
    Player player;
    const float* matrices = sinew::GetWorldPoseComposite4x4Array(player.Pose(2.5f));
    const int32_t* indices = sinew::GetMeshBindingToBoneIndices(*binding);
    const SkinVertex* source = static_cast<const SkinVertex*>(sinew::GetMeshVertices(mesh));
    std::vector<DeformedVertex> dest = std::vector<DeformedVertex>(kVertexCount);

    SkinJob() {
        if (sinew::GetTotalObjectSize(sinew::GetMeshVertexType(mesh)) != sizeof(SkinVertex) ||
            sinew::GetMeshVertexCount(mesh) != kVertexCount) {
            std::fprintf(stderr, "The benchmark mesh was not baked in the layout that the plain loop reads.\n");
            std::exit(1);
        }
    }
    ~SkinJob() { sinew::FreeMeshBinding(binding); }
    SkinJob(const SkinJob&) = delete;
    SkinJob& operator=(const SkinJob&) = delete;
};

/// The yardstick: skins every vertex of the job into `dest`.
void SkinPlainly(SkinJob& job) {
    for (int i = 0; i < kVertexCount; ++i) {
        const SkinVertex& in = job.source[i];
        // Left rolled, these loops keep the sums in memory at -O2, and the yardstick would time waiting for the stores
        // to come back (about three times as long) rather than the arithmetic.
        float m[12] = {};
#pragma GCC unroll 4
        for (int slot = 0; slot < 4; ++slot) {
            const float weight = static_cast<float>(in.weights[slot]) * (1.0f / 255);
            const float* bone = job.matrices + 16 * job.indices[in.bones[slot]];
#pragma GCC unroll 4
            for (int column = 0; column < 4; ++column) {
#pragma GCC unroll 3
                for (int row = 0; row < 3; ++row) m[3 * column + row] += weight * bone[4 * column + row];
            }
        }
        DeformedVertex& out = job.dest[i];
#pragma GCC unroll 3
        for (int row = 0; row < 3; ++row) {
            out.position[row] =
                m[row] * in.position[0] + m[3 + row] * in.position[1] + m[6 + row] * in.position[2] + m[9 + row];
            out.normal[row] = m[row] * in.normal[0] + m[3 + row] * in.normal[1] + m[6 + row] * in.normal[2];
        }
        out.uv[0] = in.uv[0];
        out.uv[1] = in.uv[1];
    }
}

sinew::sinew_mesh_deformer* NewDeformer(const SkinJob& job) {
    return sinew::NewMeshDeformer(sinew::GetMeshVertexType(job.mesh), sinew::layout::PNUV2,
                                  sinew::DeformationKind::PositionNormal);
}

/// Whether the plain loop skins every vertex as the library's deformer does, to within rounding; the message says
/// where not.
std::string PlainDisagreement(SkinJob& job) {
    // The dancer is some two metres tall; the two may sum in another order, which moves the last bits only.
    constexpr float kMost = 1e-4f;
    sinew::sinew_mesh_deformer* deformer = NewDeformer(job);
    if (!deformer) return "no deformer for the baked layout";
    std::vector<DeformedVertex> expected(kVertexCount);
    sinew::DeformVertices(*deformer, *job.binding, job.matrices, expected.data());
    sinew::FreeMeshDeformer(deformer);
    SkinPlainly(job);
    for (int i = 0; i < kVertexCount; ++i) {
        const float* plain = job.dest[i].position;
        const float* library = expected[i].position;
        for (int k = 0; k < 8; ++k) {
            if (std::abs(plain[k] - library[k]) <= kMost) continue;
            return "the plain skin differs from the library's at vertex " + std::to_string(i) + ", value " +
                   std::to_string(k) + ": " + std::to_string(plain[k]) + " against " + std::to_string(library[k]);
        }
    }
    return {};
}

void SkinPlain(benchmark::State& state) {
    SkinJob job;
    if (const std::string disagreement = PlainDisagreement(job); !disagreement.empty()) {
        return state.SkipWithError(disagreement.c_str());
    }
    for (auto _ : state) {
        SkinPlainly(job);
        benchmark::DoNotOptimize(job.dest.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

void SkinDeformer(benchmark::State& state) {
    SkinJob job;
    sinew::sinew_mesh_deformer* deformer = NewDeformer(job);
    if (!deformer) {
        state.SkipWithError("no deformer for the baked layout");
        return;
    }
    for (auto _ : state) {
        sinew::DeformVertices(*deformer, *job.binding, job.matrices, job.dest.data());
        benchmark::DoNotOptimize(job.dest.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    state.counters["accelerated"] = sinew::MeshDeformerIsAccelerated(*deformer);
    sinew::FreeMeshDeformer(deformer);
}

BENCHMARK(SkinPlain)->Name("Skin/Plain");
BENCHMARK(SkinDeformer)->Name("Skin/Deformer");

}  // namespace
}  // namespace bench
