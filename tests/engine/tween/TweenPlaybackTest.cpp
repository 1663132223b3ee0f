/*
 * Plays single tweens by stepping a world and checks when they start, how they follow scaled or
 * real time, how loops and callbacks are ordered, and how they end. A tween takes its start value
 * when it first plays, so tests may change the value between making the tween and stepping. Ends
 * come from completing, killing by handle or target, destruction of the target, or a throwing
 * callback, and each is checked for which callbacks run. The last tests cover the transform
 * helpers, relative ends and curve eases.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Frames of 0.25 s keep the arithmetic exact.
constexpr float kPlaybackFrame = 0.25f;

struct TweenPlayback : ::testing::Test {
    World world;
    float value = 0;
    // Reads and writes the fixture's value, so two of these alive at once would write over each
    // other. Linear easing makes value equal to the fraction played when going from 0 to 1.
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The shake and punch checks pass a shorter dt to sample the motion more finely.
    void Frames(int n, float dt = kPlaybackFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(TweenPlayback, StartsOnTheNextFrameAndReadsItsStartValueThen) {
    auto* go = GameObject::Create("Box");
    Tween move = Tweens::Move(go->transform(), {4, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.25f);
    go->transform().SetPosition({2, 0, 0});  // moved before the tween starts: the tween starts from here
    Frames(1);                               // the delay
    EXPECT_FLOAT_EQ(go->transform().position().x, 2);
    // Half of the way from 2 to 4 is 3. A start value read at creation, 0, would give 2 here.
    Frames(2);
    EXPECT_FLOAT_EQ(go->transform().position().x, 3);
    Frames(2);
    EXPECT_FLOAT_EQ(go->transform().position().x, 4);
    EXPECT_FALSE(move.IsActive());

    // Made during a frame: it does not move before the next one.
    float seen = -1;
    // The variable seen is a one-shot flag: the hook runs in later frames too but makes the tween
    // only once.
    Connection hook = world.OnPhase(Phase::Update, 0, [&] {
        if (seen < 0) {
            FloatTo(1, 1);
            seen = 0;
        }
    });
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenPlayback, TimeScaleZeroFreezesOnlyScaledTweensAndCalls) {
    float real = 0;
    FloatTo(1, 1);
    // SetUpdate(true) puts this tween on real time; the last argument of DelayedCall below makes
    // the same choice.
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    int scaledCalls = 0, realCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; }, false);
    Tweens::DelayedCall(0.5f, [&] { ++realCalls; }, true);
    world.SetTimeScale(0);
    // Half a second of real time passes and no scaled time, so just the real tween and the real
    // call advance.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);
    // At scale 2 one frame is worth 0.5 s of scaled time, which brings the scaled tween halfway
    // and makes the scaled call due at once.
    world.SetTimeScale(2);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenPlayback, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after each frame of 0.25 s, a 0.5 s tween of 0 -> 1, 3 cycles
    };
    // A cycle is two frames. Restart shows the next cycle's 0 on the frame where a cycle ends, and
    // shows 1 only at the very end; Yoyo shows 1 at the turn; Incremental starts each cycle where
    // the last one stopped. The seventh frame checks that a finished tween leaves the value alone.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 1, 1}},
        {LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}},
        {LoopType::Incremental, {0.5f, 1, 1.5f, 2, 2.5f, 3, 3}},
    };
    for (const auto& c : cases) {
        // The earlier case left its end value here, and the next tween would take that as its
        // start.
        value = 0;
        int steps = 0, completions = 0;
        // The callbacks refer to locals of this loop pass, so the tween has to be over before the
        // pass ends. It is, after six of the seven frames.
        FloatTo(1, 0.5f).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Frames(1);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenPlayback, InfiniteLoopsRunUntilKilled) {
    Tween bob = FloatTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // 41 frames are 10.25 s: twenty whole cycles of 0.5 s, then half of the next one.
    Frames(41);
    EXPECT_TRUE(bob.IsPlaying());
    EXPECT_FLOAT_EQ(value, 0.5f);
    bob.Complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(bob.IsActive());
    bob.Kill();
    EXPECT_FALSE(bob.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenPlayback, CallbacksRunInOrderAndOnce) {
    std::vector<std::string> log;
    FloatTo(1, 0.5f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    // The tween needs four frames; the other two show that nothing is reported afterwards. The
    // last cycle has no successor, so its update comes before its step. OnKill also runs after a
    // normal completion.
    Frames(6);
    // A cycle that ends on a frame reports its step first, then the next cycle's first value.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "step", "update", "update", "update", "step",
                                             "complete", "kill"}));
}

TEST_F(TweenPlayback, PausePlayCompleteAndKillByHandle) {
    Tween t = FloatTo(1, 1);
    Frames(1);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // Paused frames do not count: one more frame after Play gives 0.5, not 1.
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);

    bool completed = false;
    // Callbacks may still be added while the tween is running.
    t.OnComplete([&] { completed = true; });
    t.Complete();
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsActive());

    value = 0;
    completed = false;
    Tween k = FloatTo(1, 1).OnComplete([&] { completed = true; });
    Frames(1);
    // Killing leaves the value where it is and skips OnComplete.
    k.Kill();
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(completed);
    k.Kill();  // a dead handle is harmless
    // Setters on a dead handle still chain, but they do not bring the tween back.
    k.SetDelay(3).Play();
    EXPECT_FALSE(k.IsActive());
}

TEST_F(TweenPlayback, KillByTargetWithAndWithoutCompleting) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    int completions = 0;
    Tweens::Move(a->transform(), {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    Tweens::Scale(a->transform(), 3, 1).OnComplete([&] { ++completions; });
    Tweens::Move(b->transform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    // Passing true moves each tween to its end and runs its OnComplete before removing it. The
    // result is the number of tweens ended, here the move and the scale.
    EXPECT_EQ(Tweens::Kill(a->transform(), true), 2);
    EXPECT_EQ(a->transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(a->transform().localScale(), Vector3(3));
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));

    Frames(1);
    // Without the flag the tween just stops. Two frames have played, hence 0.5 below, and b was
    // untouched by the kill on a.
    EXPECT_EQ(Tweens::Kill(b->transform()), 1);
    Frames(2);
    EXPECT_FLOAT_EQ(b->transform().position().x, 0.5f);  // stopped where it was
    EXPECT_EQ(completions, 2);

    // Plain ids work for targets that are not engine objects.
    int owner = 0;
    // The address of a plain int serves as the id, and an equal address finds the tween again.
    Tween t = FloatTo(1, 1).SetTarget(TweenTarget(&owner));
    EXPECT_EQ(Tweens::Kill(TweenTarget(&owner)), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenPlayback, DestroyedTargetEndsItsTweensSilently) {
    auto* go = GameObject::Create("Doomed");
    bool called = false;
    Tween move = Tweens::Move(go->transform(), {5, 0, 0}, 1).OnComplete([&] { called = true; }).OnKill([&] {
        called = true;
    });
    // The last argument ties the delayed call to the object, so it is dropped together with it.
    Tween call = Tweens::DelayedCall(1, [&] { called = true; }, false, *go);
    Sequence seq = Tweens::Sequence().Append(Tweens::Scale(go->transform(), 2, 1)).OnComplete([&] { called = true; });
    Frames(1);
    Destroy(go);
    Frames(1);  // destroyed at the end of this frame
    // Two more seconds, longer than any of these tweens, so a survivor would have had time to
    // report.
    Frames(8);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    // A sequence goes with the object of any tween nested in it.
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenPlayback, AFailingCallbackEndsOnlyItsOwnTween) {
    LogCapture log;
    float other = 0;
    // This one throws on the first frame, while the other tween needs a second frame. The other
    // can reach 1 only if the exception is caught and the update goes on.
    FloatTo(1, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(other, 1);
    EXPECT_EQ(log.CountContaining("boom"), 1);
    // The failed tween is removed like the finished one and does not stay behind to throw again.
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0);
}

TEST_F(TweenPlayback, TransformShapes) {
    auto* go = GameObject::Create("Shape");
    auto& t = go->transform();

    Tweens::Jump(t, {2, 0, 0}, 1, 1, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(t.position().x, 1, 1e-5f);
    EXPECT_NEAR(t.position().y, 1, 1e-5f);  // the top of the arc
    Frames(2);
    EXPECT_EQ(t.position(), Vector3(2, 0, 0));

    // Start and end are the same point, so only the height changes. After 0.25 s the first hop is
    // at its top, and after 0.5 s it has landed.
    Tweens::Jump(t, {2, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);  // two hops: peaks at a quarter and three
    Frames(1);
    EXPECT_NEAR(t.position().y, 1, 1e-5f);
    Frames(1);
    EXPECT_NEAR(t.position().y, 0, 1e-5f);
    Frames(2);

    Tweens::LocalRotate(t, {0, 90, 0}, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(t.localEulerAngles().y, 45, 1e-3f);
    Frames(2);
    EXPECT_NEAR(t.localEulerAngles().y, 90, 1e-3f);

    Tweens::LocalMoveY(t, 3, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(t.localPosition().y, 1.5f, 1e-5f);
    // Moving along y must keep the x that the jumps left at 2.
    EXPECT_NEAR(t.localPosition().x, 2, 1e-5f);
    Frames(2);

    const Vector3 rest = t.localScale();
    Tween punch = Tweens::PunchScale(t, Vector3(0.5f), 1, 4, 1);
    float biggest = 0;
    // The callback keeps the largest growth seen, since the swing may fall between any two chosen
    // frames.
    punch.OnUpdate([&] { biggest = std::max(biggest, t.localScale().x - rest.x); });
    // Twenty frames of 0.05 s cover the whole second, after which the scale must be exactly what
    // it was.
    Frames(4, 0.05f);
    Frames(16, 0.05f);
    EXPECT_GT(biggest, 0.1f);
    EXPECT_EQ(t.localScale(), rest);

    const Vector3 home = t.localPosition();
    float farthest = 0;
    Tween shake = Tweens::ShakePosition(t, 1, Vector3(0.5f, 0.5f, 0), 10, 90, true);
    shake.OnUpdate([&] { farthest = std::max(farthest, glm::length(t.localPosition() - home)); });
    Frames(20, 0.05f);
    EXPECT_GT(farthest, 0.05f);
    // The offset may not exceed the length of the strength vector, about 0.707; the small extra
    // allows for rounding.
    EXPECT_LE(farthest, glm::length(Vector3(0.5f, 0.5f, 0)) + 1e-4f);
    EXPECT_NEAR(glm::length(t.localPosition() - home), 0, 1e-5f);
}

TEST_F(TweenPlayback, RelativeEndsAndCurveEases) {
    value = 2;
    // A relative end is added to the start value: 2 + 3 = 5.
    FloatTo(3, 1).SetRelative();
    Frames(4);
    EXPECT_FLOAT_EQ(value, 5);

    value = 0;
    // The curve's value is used as the fraction of the way: at half time it is 1, so the tween
    // already stands at its nominal end.
    FloatTo(1, 1).SetEase(AnimationCurve::Linear(0, 0, 1, 2));  // a curve may overshoot the end on the way
    Frames(2);
    EXPECT_FLOAT_EQ(value, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 2);  // the curve's last value decides where it ends
}

}  // namespace
