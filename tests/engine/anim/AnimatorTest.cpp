/*
 * Exercises the animator with controllers and clips written as JSON in the tests: damped
 * parameters, transitions, fades, layers, blend trees, curve sampling and events. The fixture
 * builds a rig, an arm and a hand; Play parses a controller and installs it, Frames steps the
 * world, and ArmX and State read the outcome. Many clips hold the arm at one x, so that number
 * alone tells which state, or which mix of them, is showing.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Frames of a quarter second keep the arithmetic exact.
constexpr float kFrame = 0.25f;

// A rig with an arm and a hand under it, and an animator on its root.
struct AnimatorTest : ::testing::Test {
    // Declared before the objects, so it is constructed before they are created and destroyed
    // after the other members.
    World world;
    GameObject* rig = GameObject::Create("Rig");
    GameObject* arm = GameObject::Create("Arm", &rig->transform());
    GameObject* hand = GameObject::Create("Hand", &arm->transform());
    // Null until Play has run.
    Animator* animator = nullptr;

    // A clip that holds the arm at x for its whole length.
    static Json Hold(float x, float length = 1, bool loop = true) {
        return {{"length", length},
                {"loop", loop},
                {"curves", Json::array({{{"path", "Arm"}, {"property", "position"}, {"keys", {{0, {x, 0, 0}}}}}})}};
    }
    // Call it once in a test, since each call adds another animator to the rig. The ASSERT returns
    // from this helper only; the calling test carries on after a failure.
    void Play(const std::string& controllerJson) {
        animator = rig->AddComponent<Animator>();
        animator->SetController(ParseAnimatorController(Json::parse(controllerJson), "Test/Controller"));
        ASSERT_EQ(animator->runtimeController()->error, "");
    }
    // At the default step four frames make one second.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    float ArmX() const { return arm->transform().localPosition().x; }
    std::string State(int layer = 0) const { return animator->CurrentStateName(layer); }
};

// The arm's x names the state: Idle 0, Build 10, Sit 20, Run 30, Mode2 40. Build is left by time
// alone, the others by their parameters. The two Speed thresholds leave a gap, so at 0.3 Idle
// stays Idle and Run stays Run. No transition has a duration, so the new pose shows in the frame
// that takes it.
const char* kTwoStates = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Sit", "type": "Bool"},
                 {"name": "Speed", "type": "Float"}, {"name": "Mode", "type": "Int"}],
  "layers": [{"name": "Base", "entry": "Idle", "states": [
      {"name": "Idle", "clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]]]}]}},
      {"name": "Build", "clip": {"length": 1, "curves": [{"path": "Arm", "property": "position",
                                                      "keys": [[0, [10, 0, 0]]]}]}},
      {"name": "Sit", "clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [20, 0, 0]]]}]}},
      {"name": "Run", "clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [30, 0, 0]]]}]}},
      {"name": "Mode2", "clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [40, 0, 0]]]}]}}],
    "transitions": [
      {"from": "Idle", "to": "Build", "conditions": [{"parameter": "Go"}]},
      {"from": "Build", "to": "Idle", "exitTime": 0.75},
      {"from": "Idle", "to": "Sit", "conditions": [{"parameter": "Sit", "mode": "If"}]},
      {"from": "Sit", "to": "Idle", "conditions": [{"parameter": "Sit", "mode": "IfNot"}]},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
      {"from": "Any", "to": "Mode2", "conditions": [{"parameter": "Mode", "mode": "Equals", "threshold": 2}]},
      {"from": "Mode2", "to": "Idle", "conditions": [{"parameter": "Mode", "mode": "NotEqual", "threshold": 2}]}]}]
})";

// Each call closes the share 1 - exp(-dt / damp) of the gap to the target. What is left is a
// product of exponentials, which depends on the sum of the frame times and not on how they are
// cut.
TEST_F(AnimatorTest, DampedFloatsFollowTheSameCurveWhateverTheFrameLengths) {
    Play(R"({"parameters": [{"name": "Movement"}], "layers": [{"name": "Base", "states": [{"name": "Rest"}]}]})");
    const float damp = 0.2f;
    auto run = [&](const std::vector<float>& frames) {
        // The setter without damping jumps, so each run starts from 0 whatever the last one left.
        animator->SetFloat("Movement", 0.0f);
        for (float dt : frames) animator->SetFloat("Movement", 1, damp, dt);
        return animator->GetFloat("Movement");
    };
    // Each of the three frame lists below adds up to 0.5 s, which is 2.5 damping times: 1 -
    // exp(-2.5) is about 0.918.
    const float expected = 1 - std::exp(-0.5f / damp);
    EXPECT_NEAR(run(std::vector<float>(25, 0.02f)), expected, 1e-5f);
    EXPECT_NEAR(run(std::vector<float>(50, 0.01f)), expected, 1e-5f);
    EXPECT_NEAR(run({0.3f, 0.05f, 0.1f, 0.05f}), expected, 1e-5f);
    // Back toward zero the same way, and a damping time of zero jumps.
    animator->SetFloat("Movement", 0, damp, damp);
    // A step as long as the damping time leaves exp(-1), about 0.368, of the value: 0.918 falls to
    // about 0.338.
    EXPECT_NEAR(animator->GetFloat("Movement"), expected * std::exp(-1.0f), 1e-5f);
    animator->SetFloat("Movement", 0.7f, 0, 0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Movement"), 0.7f);
    // 10 s are 50 damping times, so what remains of the gap is far below the tolerance.
    EXPECT_NEAR(run(std::vector<float>(500, 0.02f)), 1, 1e-4f) << "converges on the target";
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    Play(kTwoStates);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(State(), "Build");
    EXPECT_FLOAT_EQ(ArmX(), 10);
    EXPECT_FALSE(animator->GetTrigger("Go")) << "the transition consumed it";
    // Set again where nothing tests it: it waits for the state that does.
    animator->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(animator->GetTrigger("Go"));
    // Build stood at 0.25 after the frame above. These frames bring it to 0.5, then to 0.75 and
    // back to Idle, and then from Idle to Build again.
    Frames(3);  // Build's exit time returns to Idle, whose transition takes the waiting trigger
    EXPECT_EQ(State(), "Build");
    EXPECT_FALSE(animator->GetTrigger("Go"));
}

TEST_F(AnimatorTest, BoolIntAndFloatConditions) {
    Play(kTwoStates);
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
    };
    // The order matters: each case starts in the state the one before it left. Speed 0.1 stays in
    // Run because Less is strict and 0.1 is not below 0.1; 0.05 then returns to Idle, from where
    // the Mode cases go on.
    const std::vector<Case> cases{
        {"bool true", [](Animator& a) { a.SetBool("Sit", true); }, "Sit"},
        {"bool false", [](Animator& a) { a.SetBool("Sit", false); }, "Idle"},
        {"float at the threshold is not above it", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
        {"float above", [](Animator& a) { a.SetFloat("Speed", 0.6f); }, "Run"},
        {"float not yet below", [](Animator& a) { a.SetFloat("Speed", 0.1f); }, "Run"},
        {"float below", [](Animator& a) { a.SetFloat("Speed", 0.05f); }, "Idle"},
        {"int equal, from any state", [](Animator& a) { a.SetInteger("Mode", 2); }, "Mode2"},
        {"int not equal", [](Animator& a) { a.SetInteger("Mode", 3); }, "Idle"},
    };
    for (auto& c : cases) {
        c.set(*animator);
        // One frame is enough, as each case needs at most one transition and none of them fades.
        Frames(1);
        EXPECT_EQ(State(), c.state) << c.what;
    }
}

TEST_F(AnimatorTest, ExitTimeLeavesAStateOnceItsNormalizedTimePassesIt) {
    Play(kTwoStates);
    animator->SetTrigger("Go");
    // The frame that takes the transition leaves Build at time 0, so the two frames below reach
    // 0.5 and the third 0.75.
    Frames(1);
    ASSERT_EQ(State(), "Build");
    Frames(2);
    EXPECT_EQ(State(), "Build") << "at 0.5 of 1 s";
    Frames(1);
    EXPECT_EQ(State(), "Idle") << "0.75 reached";
}

TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoStatesOverItsDuration) {
    Play(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
      "layers": [{"name": "Base", "entry": "A", "states": [
        {"name": "A", "clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]]]}]}},
        {"name": "B", "clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [8, 0, 0]]]}]}}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}], "duration": 1}]}]})");
    // Set before any frame has run, so the first frame already starts the fade out of the entry
    // state.
    animator->SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    // The fade begins at weight 0 in its first frame, which still shows A alone. Two more frames
    // make 0.5 s of 1 s, and half of 8 is 4.
    EXPECT_FLOAT_EQ(ArmX(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(ArmX(), 4) << "halfway through the fade";
    Frames(2);
    // Four frames after its start the fade has run its full second, so B now counts as the only
    // state.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "B");
    EXPECT_FLOAT_EQ(ArmX(), 8);
}

TEST_F(AnimatorTest, LayerWeightsBlendAnOverrideLayerAndAddAnAdditiveOne) {
    // Set before Play as the rest pose from which the additive layer's offset is measured.
    hand->transform().SetLocalPosition({0, -1, 0});
    Play(R"({"layers": [
      {"name": "Base", "states": [{"name": "Pose", "clip": {"curves": [
         {"path": "Arm", "property": "position", "keys": [[0, [2, 0, 0]]]},
         {"path": "Arm/Hand", "property": "rotation", "keys": [[0, [0, 90, 0]]]}]}}]},
      {"name": "Carry", "states": [{"name": "Carry", "clip": {"curves": [
         {"path": "Arm", "property": "position", "keys": [[0, [10, 0, 0]]]}]}}]},
      {"name": "Lift", "blending": "Additive", "states": [{"name": "Lift", "clip": {"curves": [
         {"path": "Arm/Hand", "property": "position", "keys": [[0, [0, 1, 0]]]}]}}]}]})");
    EXPECT_EQ(animator->GetLayerWeight(1), 0) << "upper layers start at rest";
    Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 2);
    // An override layer moves the value from the one below toward its own: 2 + 0.25 * (10 - 2) =
    // 4.
    animator->SetLayerWeight(1, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 4) << "a quarter of the way from 2 to 10";
    // The name addresses the same layer as index 1 above.
    animator->SetLayerWeight("Carry", 1);
    Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 10);
    EXPECT_NEAR(math::Angle(hand->transform().localRotation(), math::Euler({0, 90, 0})), 0, 1e-3f)
        << "what the override layer leaves alone keeps the base layer's value";
    // The clip puts the hand at y 1 and its rest is -1, so the layer adds 2 at full weight. At
    // half weight that gives -1 + 0.5 * 2 = 0.
    animator->SetLayerWeight(2, 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(hand->transform().localPosition().y, 0) << "half of the lift of 2 above its rest pose";
}

TEST_F(AnimatorTest, ABlendTreeInterpolatesBetweenItsClipsByItsParameter) {
    // The children are listed with thresholds 1, 0 and 3, so the blend must find the neighbours by
    // threshold and not by their place in the list.
    Play(R"({"parameters": [{"name": "Movement"}], "layers": [{"name": "Base", "states": [
      {"name": "Locomotion", "blendTree": {"parameter": "Movement", "children": [
        {"clip": {"length": 2, "curves": [{"path": "Arm", "property": "position", "keys": [[0, [10, 0, 0]]]}]}, "threshold": 1},
        {"clip": {"length": 1, "curves": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]]]}]}, "threshold": 0},
        {"clip": {"length": 1, "curves": [{"path": "Arm", "property": "position", "keys": [[0, [30, 0, 0]]]}]}, "threshold": 3}]}}]}]})");
    // Between two thresholds the mix is linear: Movement 2 is half way from 1 to 3, so x is half
    // way from 10 to 30. Below the first and above the last threshold the end clip plays alone. At
    // 0.9999 a plain mix would give 9.999, which the tolerance would reject; 0.002 is far enough
    // from 0 to be mixed, giving 0.02.
    struct Case {
        float movement, x;
    };
    // Within a thousandth of a clip's threshold (a damped parameter nearing its end) that clip plays alone.
    for (auto c : {Case{-1, 0}, Case{0, 0}, Case{0.3f, 3}, Case{1, 10}, Case{2, 20}, Case{5, 30}, Case{0.9999f, 10},
                   Case{1.0005f, 10}, Case{0.0004f, 0}, Case{0.002f, 0.02f}}) {
        animator->SetFloat("Movement", c.movement);
        Frames(1);
        EXPECT_NEAR(ArmX(), c.x, 1e-5f) << "Movement " << c.movement;
    }
    // The state lasts as long as its blend of lengths: 1.5 s half way between the 1 s and 2 s clips.
    animator->SetFloat("Movement", 0.5f);
    // Measured as a difference, because the cases above have already moved the state's time on.
    const float before = animator->NormalizedTime(0);
    Frames(1);
    // A frame of 0.25 s in a state of 1.5 s advances it by a sixth.
    EXPECT_NEAR(animator->NormalizedTime(0) - before, kFrame / 1.5f, 1e-5f);
}

TEST_F(AnimatorTest, ClipCurvesSampleExactlyAtTheirKeysAndBetweenThem) {
    std::string error;
    auto clip = ParseAnimationClip(Json::parse(R"({"curves": [
      {"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]], [1, [4, 2, 0]], [3, [0, 0, 8]]]},
      {"path": "Arm", "property": "scale", "interpolation": "smooth", "keys": [[0, 1], [1, 3]]},
      {"path": "Arm", "property": "rotation", "interpolation": "step", "keys": [[0, [0, 0, 0]], [1, [0, 270, 0]]]},
      {"path": "Arm/Hand", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 2, "value": true}]}]})"),
                                   "Clip", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length, 3) << "a clip without a length ends at its last key";
    const auto& pos = clip->curves[0];
    // Times before the first key and after the last hold the end values. At 2 the curve is half
    // way between the keys at 1 and 3, so (4, 2, 0) and (0, 0, 8) give (2, 1, 4).
    struct Case {
        float t;
        Vector3 v;
    };
    for (auto c : {Case{0, {0, 0, 0}}, Case{1, {4, 2, 0}}, Case{3, {0, 0, 8}}, Case{0.25f, {1, 0.5f, 0}},
                   Case{2, {2, 1, 4}}, Case{-1, {0, 0, 0}}, Case{9, {0, 0, 8}}}) {
        Vector3 v = pos.Evaluate(c.t);
        EXPECT_NEAR(glm::length(v - c.v), 0, 1e-5f) << "position at " << c.t;
    }
    EXPECT_FLOAT_EQ(clip->curves[1].Evaluate(0.5f).x, 2) << "smooth is symmetric about the middle";
    // The smooth weight is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, applied to the
    // rise of 2 from 1 to 3.
    EXPECT_FLOAT_EQ(clip->curves[1].Evaluate(0.25f).x, 1 + 2 * 0.15625f);
    EXPECT_FLOAT_EQ(clip->curves[2].Evaluate(0.99f).y, 0) << "step holds until the next key";
    // At its own time a key already applies.
    EXPECT_FLOAT_EQ(clip->curves[2].Evaluate(1).y, 270);
    // An active curve names no interpolation and still holds like a step: false reads as 0 until
    // the key at 2 turns it to 1. Its keys are written as objects here, where the other curves use
    // pairs.
    EXPECT_FLOAT_EQ(clip->curves[3].Evaluate(1.9f).x, 0);
    EXPECT_FLOAT_EQ(clip->curves[3].Evaluate(2).x, 1);
}

// Rotation curves are sampled as quaternions baked at load: they must follow the Euler path the keys
// describe (per axis, linear or smooth, a swing of more than half a turn included), land on the keys
// exactly, and hold the ends outside them.
TEST_F(AnimatorTest, RotationCurvesFollowTheirEulerPathAsQuaternions) {
    // The angle between two turns in degrees, precise near zero where an arccosine is not.
    auto apart = [](Quaternion a, Quaternion b) {
        // The turn that leads from a to b. Its vector part has the length of the sine of half the
        // angle and w is the cosine, so their arctangent is doubled. The absolute value is there
        // because a quaternion and its negative are the same turn.
        Quaternion d = glm::inverse(a) * b;
        return 2 * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::abs(d.w)) * 180 / 3.14159265f;
    };
    // In order: a swing through zero; three axes at once with a pause and then a swing of 540
    // degrees in y; a full turn; a single key; and two keys at the same time 0, where the curve
    // jumps.
    const char* curves[] = {
        R"([[0, [0, 0, 0]], [0.3, [-30, 0, 0]], [0.6, [30, 0, 0]]])",
        R"([[0, [10, 20, 30]], [1, [80, -140, 200]], [1.5, [80, -140, 200]], [2, [-45, 400, -90]]])",
        R"([[0, [0, 0, 0]], [0.5, [-180, 0, 0]], [1, [-360, 0, 0]]])",
        R"([[0.5, [0, 90, 0]]])",
        R"([[0, [0, 0, 0]], [0, [0, 0, 90]], [1, [90, 90, 0]]])",
    };
    for (const char* interpolation : {"linear", "smooth"})
        for (const char* keys : curves) {
            std::string error;
            // The doubled braces are fmt's way of writing a literal brace; the two single pairs
            // take the interpolation and the keys.
            auto clip = ParseAnimationClip(Json::parse(fmt::format(
                R"({{"curves": [{{"path": "Arm", "property": "rotation", "interpolation": "{}", "keys": {}}}]}})",
                interpolation, keys)), "Clip", error);
            ASSERT_TRUE(clip) << error;
            const ClipCurve& curve = clip->curves[0];
            float worst = 0;
            // The range runs past both ends of each curve, whose last keys lie between 0.5 and 2,
            // so the held ends are compared too.
            for (float t = -0.5f; t <= 2.5f; t += 0.0007f)
                worst = std::max(worst, apart(curve.EvaluateRotation(t), math::Euler(curve.Evaluate(t))));
            EXPECT_LT(worst, 0.02f) << interpolation << " " << keys;
            // The samples above need not fall on a key, so the keys are tested on their own, with
            // a bound of 0.0001 degrees in place of 0.02.
            for (const ClipKey& key : curve.keys)
                EXPECT_LT(apart(curve.EvaluateRotation(key.time), math::Euler(curve.Evaluate(key.time))), 1e-4f)
                    << interpolation << " " << keys << " at its key " << key.time;
        }
}

TEST_F(AnimatorTest, ClipsDriveChildPosesAndActiveFlagsAndLoop) {
    Play(R"({"layers": [{"name": "Base", "states": [{"name": "Swing", "clip": {"length": 1, "loop": true,
      "curves": [{"path": "Arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [-180, 0, 0]], [1, [-360, 0, 0]]]},
                 {"path": "Arm/Hand", "property": "active", "keys": [[0, false], [0.5, true]]}]}}]}]})");
    // Turns the direction of a hanging arm and reads its angle in the y-z plane. After -90 degrees
    // about x, (0, -1, 0) becomes (0, 0, 1), which reads as 90.
    auto pitch = [&] {
        Vector3 down = arm->transform().localRotation() * Vector3(0, -1, 0);
        return std::atan2(down.z, -down.y) * 180 / 3.14159265f;
    };
    // An entry state advances in its first frame, so this one shows 0.25 s and not 0 as after a
    // transition.
    Frames(1);
    EXPECT_NEAR(pitch(), 90, 1e-3f) << "a quarter swing brings the hanging arm forward";
    EXPECT_FALSE(hand->activeSelf());
    Frames(1);
    // Half a turn may read as 180 or -180, depending on rounding.
    EXPECT_NEAR(std::abs(pitch()), 180, 1e-3f);
    EXPECT_TRUE(hand->activeSelf());
    Frames(3);  // 1.25 s: the loop started again
    EXPECT_NEAR(pitch(), 90, 1e-3f);
    EXPECT_FALSE(hand->activeSelf());
}

// Receives clip events by method name, as content wires them.
struct StepCounter : Component {
    std::vector<std::string> steps;
    void Footstep(const std::string& foot) { steps.push_back(foot); }
    template <class R>
    static void Reflect(R& r) {
        // A clip event finds the method by this string, so it must match the "function" in the
        // JSON of the test below.
        r.Method("Footstep", &StepCounter::Footstep);
    }
};
const ComponentRegistration<StepCounter> STOREYLINE_UNIQUE_NAME(stepCounterRegistration)("AnimatorTestStepCounter");

TEST_F(AnimatorTest, ClipEventsReachTheObjectsComponentsOncePerPass) {
    auto* counter = rig->AddComponent<StepCounter>();
    // The events are listed out of time order, the one at 0.5 first, yet they must fire by time.
    Play(R"({"layers": [{"name": "Base", "states": [{"name": "Walk", "clip": {"length": 1, "loop": true,
      "curves": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]]]}],
      "events": [{"time": 0.5, "function": "Footstep", "argument": "right"},
                 {"time": 0, "function": "Footstep", "argument": "left"}]}}]}]})");
    std::vector<std::string> raised;
    auto c = animator->AnimationEventRaised.Subscribe([&](const ClipEvent& e) { raised.push_back(e.function); });
    Frames(1);
    EXPECT_EQ(counter->steps, (std::vector<std::string>{"left"})) << "an event at 0 fires as the state starts";
    Frames(7);  // to 2 s
    // Over 2 s the events fall at 0, 0.5, 1, 1.5 and 2. Those at 1 and 2 are the start of the next
    // pass, and the end of a pass must not fire them a second time.
    EXPECT_EQ(counter->steps, (std::vector<std::string>{"left", "right", "left", "right", "left"}));
    // The signal is raised for each event in addition to the call on the component.
    EXPECT_EQ(raised.size(), 5u);
}

// Sampled after Update: a parameter that an Update sets shows in the same frame's pose.
struct Driver : Component {
    // Update uses this without a check, so it has to be set before the next frame.
    Animator* animator = nullptr;
    void Update() override { animator->SetFloat("Movement", 1); }
};

TEST_F(AnimatorTest, SampledAfterUpdateAndOnlyWhileEnabled) {
    Play(R"({"parameters": [{"name": "Movement"}], "layers": [{"name": "Base", "states": [
      {"name": "Locomotion", "blendTree": {"parameter": "Movement", "children": [
        {"clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [0, 0, 0]]]}]}, "threshold": 0},
        {"clip": {"curves": [{"path": "Arm", "property": "position", "keys": [[0, [6, 0, 0]]]}]}, "threshold": 1}]}}]}]})");
    // The driver is added after the animator on the same object. If the animator sampled before
    // the driver's Update, Movement would still be 0 in the first frame and the arm would stand at
    // 0, not 6.
    rig->AddComponent<Driver>()->animator = animator;
    Frames(1);
    EXPECT_FLOAT_EQ(ArmX(), 6);
    animator->SetEnabled(false);
    // Moved only once the animator is off, to a place its clips would not give at Movement 1, so
    // any further sampling would show as 6.
    arm->transform().SetLocalPosition({1, 0, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(ArmX(), 1) << "a disabled animator leaves the pose alone";
}

}  // namespace
