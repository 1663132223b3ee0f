/*
 * Checks easing functions and keyed animation curves as plain lookups from time to value, then the
 * codecs that load both from JSON. No world is stepped here. Expected values are worked out by
 * hand from the curve formulas and compared with a small tolerance where rounding matters. The
 * codec tests cover the result, the target variable and the log.
 */
#include "engine/core/Log.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct Sample {
    Ease ease;
    float t;
    float expected;
};

TEST(Eases, MatchTheStandardCurvesAtSamplePoints) {
    // In-out curves are mostly sampled off centre, because symmetric ones all give 0.5 at the
    // middle and could be swapped unnoticed. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at
    // 0.75 it mirrors to 1 - 0.125 = 0.875.
    const Sample samples[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::Unset, 0.5f, 0.75f},  // the fixed default, OutQuad
    };
    for (const auto& s : samples)
        EXPECT_NEAR(EvaluateEase(s.ease, s.t), s.expected, 1e-5f) << EnumToString(s.ease) << " at " << s.t;
}

TEST(Eases, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const auto& [name, ease] : kEaseNames) {
        // The ends must be exact. A bare exponential such as 2^(10(t - 1)) gives about 0.001 at t
        // = 0, which would fail here.
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 0), 0) << name;
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1), 1) << name;
        // Eases with overshoot still land near the line around the middle, never wildly off.
        EXPECT_LT(std::abs(EvaluateEase(ease, 0.5f) - 0.5f), 0.6f) << name;
    }
}

TEST(Eases, ReadByNameOrStoredNumber) {
    struct Case {
        Json json;
        Ease expected;
    };
    // Names match with or without hyphens and with a small first letter.
    const Case cases[] = {
        {"OutBounce", Ease::OutBounce}, {"out-bounce", Ease::OutBounce}, {"inOutSine", Ease::InOutSine},
        {"in-out-quart", Ease::InOutQuart}, {1, Ease::Linear}, {4, Ease::InOutSine}, {0, Ease::Unset},
        {31, Ease::InOutBounce},
    };
    for (const auto& c : cases) {
        LoadContext ctx;
        // Since this starts as Unset, the stored 0 is shown to be accepted only by the return
        // value.
        Ease e = Ease::Unset;
        EXPECT_TRUE(Codec<Ease>::Read(c.json, e, ctx)) << c.json.dump();
        EXPECT_EQ(e, c.expected) << c.json.dump();
    }
    // Writing gives the name, so a value loaded as a number is saved as text.
    EXPECT_EQ(Codec<Ease>::Write(Ease::InOutSine), Json("InOutSine"));
}

TEST(Eases, UnknownNamesAndNumbersAreErrorsThatKeepTheValue) {
    LogCapture log;
    for (const Json& bad : {Json("Wobbly"), Json(99), Json(-1), Json(true)}) {
        LoadContext ctx;
        ctx.path = "Settings/Game/DropAnimationsSettings";
        ctx.field = "DefaultJumpEase";
        // Linear differs from Unset, so a failed read that reset the value would show.
        Ease e = Ease::Linear;
        EXPECT_FALSE(Codec<Ease>::Read(bad, e, ctx)) << bad.dump();
        EXPECT_EQ(e, Ease::Linear);
    }
    // One message per bad value, each naming the field from the context.
    EXPECT_EQ(log.CountContaining("DefaultJumpEase"), 4);
}

TEST(AnimationCurves, InterpolateBetweenKeysAndHoldOutside) {
    auto line = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 2);
    auto smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5f);  // smoothstep
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurves, ReadFromContentInAnyKeyOrder) {
    // The middle key comes last in the text, so the front key has time 0 only if reading sorts
    // them.
    Json j = Json::parse(R"({"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}, {"time": 0.5, "value": 2}]})");
    LoadContext ctx;
    AnimationCurve curve;
    ASSERT_TRUE(Codec<AnimationCurve>::Read(j, curve, ctx));
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2);
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0);
}

}  // namespace
