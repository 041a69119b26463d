#include "sinew/core/aggr_allocator.h"
#include "sinew/curve/curve_fixtures.h"
#include "sinew/curve/formats/format_table.h"
#include "sinew/curve/knot_hints.h"
#include "sinew/curve/knot_search.h"
#include "sinew/math/quaternion.h"

namespace sinew {
namespace {

using enum CurveFormat;
using testing::ElementsAre;

const Floats kKnots = {0, 0.3f, 0.5f, 1.1f, 1.6f, 2};

// Each component spans at most 2.
Floats Vectors(int i) {
    return {std::sin(i * 1.0f), std::cos(i * 2.0f), i * 0.3f};
}
Floats Fives(int i) {
    return {std::sin(i * 1.0f), 4, std::cos(i * 2.0f), i * 0.3f, -i * 0.1f};
}
Floats Rotations(int i) {
    return Turn(1 - i * 0.6, i % 3, i * i * 0.2 - 1, i * 1.25);
}
Floats Uniform(int i) {
    return {1 + i * 0.3f, 0, 0, 0, 1 + i * 0.3f, 0, 0, 0, 1 + i * 0.3f};
}
Floats Diagonal(int i) {
    return {std::sin(i * 1.0f), 0, 0, 0, i * 0.3f, 0, 0, 0, std::cos(i * 2.0f)};
}
// At right angles to where the search for the line starts.
Floats OnALine(int i) {
    return {5 + std::sin(i * 1.0f) * 0.75f, 2, -std::sin(i * 1.0f) * 0.25f};
}

constexpr float kHalfStep16 = 1.0f / 65535 + 1e-6f, kHalfStep8 = 1.0f / 255;
// Three half steps add up in the omitted component.
constexpr float kQuaternion16 = 3 * 0.7072f / 32767, kQuaternion8 = 3 * 0.7072f / 127;

const struct FormatCase {
    CurveFormat format;
    Floats (*control)(int);
    float tolerance;
    int knotSteps = 0;
    int knotCount = 6;
} kFormats[] = {
    {DaKeyframes32f, Fives, 0},
    {DaK32fC32f, Fives, 0},
    {DaConstant32f, Fives, 0, 0, 1},
    {D3Constant32f, Vectors, 0, 0, 1},
    {D4Constant32f, Rotations, 0, 0, 1},
    {DaK16uC16u, Fives, kHalfStep16, 65535},
    {DaK8uC8u, Fives, kHalfStep8, 255},
    {D4nK16uC15u, Rotations, kQuaternion16, 65535},
    {D4nK8uC7u, Rotations, kQuaternion8, 255},
    {D3K16uC16u, Vectors, kHalfStep16, 65535},
    {D3K8uC8u, Vectors, kHalfStep8, 255},
    {D9I1K16uC16u, Uniform, kHalfStep16, 65535},
    {D9I3K16uC16u, Diagonal, kHalfStep16, 65535},
    {D9I1K8uC8u, Uniform, kHalfStep8, 255},
    {D9I3K8uC8u, Diagonal, kHalfStep8, 255},
    {D3I1K32fC32f, OnALine, 2e-6f},
    {D3I1K16uC16u, OnALine, kHalfStep16, 65535},
    {D3I1K8uC8u, OnALine, kHalfStep8, 255},
};

Owned<sinew_curve2> Make(const FormatCase& c, int degree = 2) {
    return MakeCurve(c.format, degree, {kKnots.begin(), kKnots.begin() + c.knotCount},
                     Tabulate(c.knotCount, c.control));
}

TEST(CurveFormat, EveryFormatDecodesWithinHalfAStepAndCopiesExactly) {
    LeakCheck leaks;
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto curve = Make(c);
        ASSERT_TRUE(curve && CurveIsSound(*curve, static_cast<int>(c.control(0).size())));
        const Floats controls = ControlsOf(*curve);
        EXPECT_THAT(controls, IsNear(Tabulate(c.knotCount, c.control), c.tolerance));
        for (int i = 0; i < c.knotCount && c.format != DaKeyframes32f; ++i) {
            EXPECT_NEAR(CurveExtractKnotValue(*curve, i, nullptr, nullptr), kKnots[i],
                        c.knotSteps ? 1.01 / c.knotSteps : 0);
        }

        // A type read from a file lies elsewhere, and some formats differ only in a name.
        const CurveDataType loaded = curve_type::kTypes[static_cast<int>(c.format)];
        EXPECT_EQ(CurveFindFormatFromDefinition(loaded.members), static_cast<int>(c.format));

        const Owned<sinew_curve2> copy(EndCurve(BeginCurveCopy(*curve))),
            plain(CurveConvertToDaK32fC32f(*curve, nullptr));
        // Knots are copied too, and the search from a hint finds what the plain search finds.
        for (float t = -1; t < kKnots.back() + 1; t += 0.25f) {
            EXPECT_EQ(CurveFindCloseKnot(*copy, t, 5), CurveFindKnot(*curve, t)) << t;
        }
        EXPECT_EQ(GetResultingCurveSizeOfCopy(*copy), GetResultingCurveSizeOfCopy(*curve));
        curve.reset();
        EXPECT_EQ(ControlsOf(*copy), controls);
        EXPECT_EQ(ControlsOf(*plain), controls);
    }
}

TEST(CurveFormat, TheUnrolledSamplersAgreeWithTheGeneralOne) {
    for (const FormatCase& c : kFormats) {
        for (int degree = 0; degree <= 3; ++degree) {
            const auto curve =
                MakeCurve(c.format, degree, Tabulate(12, [](int i) { return Floats{i * (1 + i * 0.1f)}; }),
                          Tabulate(12, [&](int i) { return c.control(i / 2); }));
            const int dimension = CurveGetDimension(*curve);
            for (float t = 0; t < 23; t += 0.37f) {
                Floats general(dimension);
                EvaluateCurveAtKnotIndex(dimension, dimension == 4, true, *curve, true, 23.1f, CurveFindKnot(*curve, t),
                                         t, general.data(), nullptr);
                ASSERT_EQ(ValueAt(*curve, t, dimension == 4, 23.1f), general)
                    << static_cast<int>(c.format) << " " << degree << " " << t;
            }
        }
    }
}

// Each component in turn is the largest, with either sign, so that every order of the stored components is decoded.
Floats EachComponentLargest(int i) {
    const Floats turn = Turn(std::sin(i * 0.7), std::cos(i * 1.3), std::sin(i * 2.1 + 1), 1.4 * std::sin(i * 0.9));
    Floats moved(4);
    for (int j = 0; j < 4; ++j) moved[(j + i) % 4] = turn[j] * (i / 4 % 2 ? -1 : 1);
    return moved;
}

TEST(CurveFormat, TheFastSamplersAgreeWithThePlainOnesToTheBit) {
    const auto rotation = EachComponentLargest;
    // Played forwards in frames shorter than the spans, backwards, then anywhere, as the knot hints see them.
    Floats times;
    for (float t = -0.5f; t < 21; t += 0.05f) times.push_back(t);
    for (float t = 21; t > -0.5f; t -= 0.7f) times.push_back(t);
    for (int i = 0; i < 200; ++i) times.push_back(static_cast<float>(i * 7919 % 2100) / 100);

    for (const FormatCase& c : kFormats) {
        if (c.knotCount == 1) continue;
        const int dimension = static_cast<int>(c.control(0).size());
        for (int degree = 1; degree <= 3; ++degree) {
            const auto curve =
                MakeCurve(c.format, degree, Tabulate(20, [](int i) { return Floats{i + 0.1f * (i % 3)}; }),
                          Tabulate(20, [&](int i) { return dimension == 4 ? rotation(i) : c.control(i); }));
            ASSERT_TRUE(curve);
            const CurveFormatOps& ops = GetCurveFormatOps(*curve);
            for (const bool normalize : {false, true}) {
                for (const float t : times) {
                    Floats fast(dimension, -7), plain(dimension, -7);
                    const bool sampled = ops.SampleInterior(curve->CurveData.Object.Get(), t, normalize, fast.data());
                    ASSERT_EQ(sampled,
                              ops.SampleInteriorPlain(curve->CurveData.Object.Get(), t, normalize, plain.data()));
                    ASSERT_EQ(fast, plain) << static_cast<int>(c.format) << " " << degree << " " << t;
                }
            }
        }
    }
}

TEST(CurveFormat, SwizzlingTheStoredFormEqualsSwizzlingTheValues) {
    for (const FormatCase& c : kFormats) {
        const auto curve = Make(c);
        const int dimension = CurveGetDimension(*curve);
        std::vector<int32_t> order = {2, 0, 1, 4, 3};
        Floats scales = {-2, 1, 3, 1, -1}, offsets = {1, 0, -4, 2, 0};
        if (dimension == 4) order = {3, 0, 1, 2}, scales = {-1, 1, -1, 1}, offsets = Floats(4);
        if (dimension == 9) order = {8, 6, 7, 2, 0, 1, 5, 3, 4}, scales = Floats(9, 2), offsets = Floats(9);

        const Floats before = ControlsOf(*curve);
        Floats expected = before;
        for (size_t i = 0; i < before.size(); ++i) {
            const size_t j = i % dimension;
            expected[i] = before[i - j + order[j]] * scales[j] + offsets[j];
        }
        CurveScaleOffsetSwizzle(*curve, dimension, scales.data(), offsets.data(), order.data());
        EXPECT_THAT(ControlsOf(*curve), IsNear(expected)) << static_cast<int>(c.format);
    }
}

TEST(CurveFormat, DecodesAQuaternionAssembledByHand) {
    // y is omitted and negative; z, w and x sit at the starts of ranges 4, 2 and 1.
    uint8_t stored[] = {30, 0x80, 0x00, 0x80};
    QuaternionCurveData<uint8_t> data = {{D4nK8uC7u, 2}, 0x2401, 60, {4, stored}};
    const sinew_curve2 curve = {{GetCurveFormatType(D4nK8uC7u), &data}};
    const Floats expected = {-0.35355339f, -0.75f, 0.17677669f, -0.53033006f};
    EXPECT_THAT(ControlsOf(curve), IsNear(expected));
    EXPECT_FLOAT_EQ(CurveExtractKnotValue(curve, 0, nullptr, nullptr), 0.5f);
    EXPECT_THAT(ValueAt(curve, 0.7f, true), IsNear(expected));
    EXPECT_THAT(ValueAt(curve, 0.7f, true, 1), IsNear(expected));
}

TEST(CurveFormat, ALineOfAMillimetreSurvives) {
    const Floats points = {0, 1, 0, 0.0005f, 1, 0, 0.001f, 1, 0};
    EXPECT_THAT(ControlsOf(*MakeCurve(D3I1K16uC16u, 1, {0, 1, 2}, points)), IsNear(points, 1e-7f));
}

TEST(CurveFormat, FindsTheFirstKnotAfterATime) {
    const float knots[] = {0, 1, 1, 1, 2, 3, 3, 5, 8};
    for (int count = 0; count <= 9; ++count) {
        for (float t = -1; t < 10; t += 0.5f) {
            const auto after = std::upper_bound(knots, knots + count, t) - knots;
            EXPECT_EQ(FindKnotReal32(count, knots, t), std::max<int>(std::min<int>(after, count - 1), 0));
        }
    }
    const auto quantized = MakeCurve(DaK8uC8u, 1, {0, 1, 2, 3}, {0, 1, 2, 3});
    EXPECT_EQ(CurveFindKnot(*quantized, 3.5f), 3);
    EXPECT_EQ(CurveFindKnot(*quantized, -0.5f), 1);
}

TEST(CurveFormat, AHintNeverChangesWhichKnotIsFound) {
    const uint16_t knots[] = {0, 10, 10, 10, 20, 30, 30, 50, 80};
    std::vector<uint16_t> times;
    for (uint16_t t = 0; t < 90; t += 3) times.push_back(t);
    for (int t = 90; t >= 0; t -= 7) times.push_back(static_cast<uint16_t>(t));
    for (int i = 0; i < 60; ++i) times.push_back(static_cast<uint16_t>(i * 37 % 91));
    // Curves of every length take turns under one name, so that most hints they find are another's.
    for (const uint16_t t : times) {
        for (const int count : {9, 0, 1, 2, 5}) {
            EXPECT_EQ(KnotHints::Find(knots, count, knots, t), FindKnotUInt16(count, knots, t)) << count << " " << t;
        }
    }
    for (const uint16_t t : times) EXPECT_EQ(KnotHints::Find(knots, 9, knots, t), FindKnotUInt16(9, knots, t)) << t;

    // Far more curves than the table holds, played side by side, so that they push one another out of every bucket.
    const std::vector<char> names(3000);
    int wrong = 0;
    for (const uint16_t t : times) {
        for (size_t i = 0; i < names.size(); ++i) {
            const int count = 2 + static_cast<int>(i % 8);
            wrong += KnotHints::Find(&names[i], count, knots, t) != FindKnotUInt16(count, knots, t);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(CurveFormat, BuildersRefuseWhatTheyCannotMake) {
    LeakCheck leaks;
    LogCapture log;
    const float values[6] = {};
    EXPECT_FALSE(EndCurve(BeginCurve(Real32Type, 0, 1, 1)));
    EXPECT_THAT(log.messages, ElementsAre("Invalid format specified for a sinew_curve2 - creating this curve will fail",
                                          "Invalid format specified for a sinew_curve2 - returning NULL"));
    log.messages.clear();
    CurveBuilder unknown;
    BeginCurveInPlace(&unknown, Real32Type, 0, 1, 1);
    EXPECT_EQ(GetResultingCurveSize(&unknown), 0);
    EXPECT_EQ(GetResultingCurveDataSize(&unknown), 0);
    EXPECT_THAT(log.messages, ElementsAre("Invalid format specified for a sinew_curve2 - creating this curve will fail",
                                          "Invalid format specified for a sinew_curve2 - returning size of 0",
                                          "Invalid format specified for a sinew_curve2 - returning size of 0"));
    log.messages.clear();

    const struct {
        CurveFormat format;
        int32_t dimension;
        bool knots;
        bool controls;
        const char* message;
    } refusals[] = {
        {DaK32fC32f, 3, false, false,
         "Need either a source curve to copy, or both knot and control arrays - returning NULL"},
        {DaK32fC32f, 3, false, true, "Unknown curve type - returning NULL"},
        {D4nK8uC7u, 3, true, true, "Curve and argument dimensions do not match"},
    };
    for (const auto& r : refusals) {
        EXPECT_FALSE(BuildCurve(GetCurveFormatType(r.format), 1, r.dimension, 2, r.knots ? values : nullptr,
                                r.controls ? values : nullptr));
        log.Expect(r.message);
    }
    EXPECT_FALSE(EndCurveInPlace(nullptr, nullptr));
    log.Expect("Invalid curve_builder address - returning NULL");
    EXPECT_FALSE(EndCurveDataInPlace(nullptr, nullptr, nullptr));
    EXPECT_TRUE(log.messages.empty());
    // Both end in place without anywhere to put the curve; the allocated builder is freed all the same.
    CurveBuilder* builder = BeginCurve(GetCurveFormatType(DaK32fC32f), 1, 3, 0);
    EXPECT_FALSE(EndCurveInPlace(builder, nullptr));
    log.Expect("Out of memory or invalid address for curve - returning NULL");
    CurveBuilder inPlace;
    BeginCurveInPlace(&inPlace, GetCurveFormatType(DaK32fC32f), 1, 3, 0);
    alignas(4) char memory[64];
    EXPECT_FALSE(EndCurveDataInPlace(&inPlace, nullptr, memory));
    log.Expect("Out of memory or invalid address for curve - returning NULL");

    for (int format = 0; format < kCurveFormatCount; ++format) {
        EXPECT_TRUE(
            Owned<sinew_curve2>(EndCurve(BeginCurve(GetCurveFormatType(static_cast<CurveFormat>(format)), 0, 3, 0))));
    }
    const Owned<sinew_curve2> identity(BuildCurve(GetCurveFormatType(DaIdentity), 0, 4, 0, nullptr, nullptr));
    EXPECT_EQ(CurveGetDimension(*identity), 0);
    EXPECT_EQ(CurveGetDimensionUnchecked(*identity), 4);
    EXPECT_TRUE(CurveIsIdentity(*Owned<sinew_curve2>(CurveConvertToDaK32fC32f(*identity, values))));
}

TEST(CurveFormat, CurvesCanShareABlockWithOtherThings) {
    const auto source = MakeCurve(DaK8uC8u, 1, {0, 1, 2}, {4, 5, 7});
    CurveBuilder whole, dataOnly;
    BeginCurveCopyInPlace(&whole, *source);
    BeginCurveCopyInPlace(&dataOnly, *source);
    AggrAllocator aggr;
    char* oddBytes;
    void *curveMemory, *dataMemory;
    AggrAllocPtr(aggr, oddBytes, 3);
    AggregateCurve(aggr, &whole, curveMemory);
    AggregateCurveData(aggr, &dataOnly, dataMemory);
    ASSERT_TRUE(EndAggrAlloc(aggr));
    const Owned<char[]> block(oddBytes);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(curveMemory) % alignof(sinew_curve2), 0u);

    sinew_curve2 second;
    const sinew_curve2* first = EndCurveInPlace(&whole, curveMemory);
    ASSERT_TRUE(first && EndCurveDataInPlace(&dataOnly, &second, dataMemory));
    EXPECT_EQ(ControlsOf(*first), ControlsOf(*source));
    EXPECT_EQ(ControlsOf(second), ControlsOf(*source));
}

}  // namespace
}  // namespace sinew
