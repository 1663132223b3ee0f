/*
 * Builds sequences of tweens, intervals and callbacks, then steps a world in quarter-second frames
 * and compares the driven floats and the order of callbacks with a timeline worked out by hand.
 * The tweens are linear, so a value also tells how far its tween has come. Later tests add loops,
 * easing over the whole sequence, nesting, and the rule that a nested tween is controlled by its
 * sequence and not by its own handle.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 0.25f;

struct SequenceTimeline : ::testing::Test {
    World world;
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    // The getter and setter keep a reference to v, so v must outlive the tween.
    Tween To(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    std::function<void()> Mark(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST_F(SequenceTimeline, AppendJoinInsertIntervalsAndCallbacks) {
    // a: 0..1, c joined with a: 0..0.5, interval 1..1.5, b: 1.5..2.5, callback at 2.5, inserted callback at 0.75.
    Sequence seq = Tweens::Sequence()
                       .Append(To(a, 1, 1))
                       .Join(To(c, 1, 0.5f))
                       .AppendInterval(0.5f)
                       .Append(To(b, 1, 1))
                       .AppendCallback(Mark("end"))
                       .InsertCallback(0.75f, Mark("insert"))
                       .OnStart(Mark("start"))
                       .OnComplete(Mark("complete"));
    // 1 + 0.5 + 1 = 2.5. The joined tween and the inserted callback lie inside that span and add
    // nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // Time 0.75, exactly on the inserted callback. It runs in order of time although it was added
    // after "end".
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "insert"}));
    Frames(3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);  // still in the interval
    Frames(2);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Time 2.5: the last callback shares its time with the end of the sequence and must run before
    // OnComplete.
    Frames(2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "insert", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTimeline, InsertAtTimeAndPrependMoveTheTimeline) {
    Sequence seq = Tweens::Sequence().Insert(1, To(a, 1, 1)).Prepend(To(b, 1, 0.5f)).PrependInterval(0.5f);
    // Prepending b shifts a to 1.5; the interval then shifts both: b 0.5..1, a 2..3.
    EXPECT_FLOAT_EQ(seq.Duration(), 3);
    // Time 0.75 is halfway through b; nine frames in all then reach 2.25, a quarter into a.
    Frames(3);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    Frames(6);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTimeline, YoyoLoopsPlayTheTimelineBackwards) {
    Tweens::Sequence()
        .Append(To(a, 1, 0.5f))
        .Append(To(b, 1, 0.5f))
        .InsertCallback(0.25f, Mark("quarter"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Mark("complete"));
    // Each cycle lasts four frames. On the way back b must unwind before a, so the children are
    // visited in reverse. Quarter steps are exact in binary, which allows comparing floats with
    // plain equality.
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back({a, b});
    }
    const std::vector<std::pair<float, float>> expected = {
        {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1},  // forwards
        {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0},  // and back
    };
    EXPECT_EQ(seen, expected);
    // The callback is passed once each way.
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "quarter", "complete"}));
}

TEST_F(SequenceTimeline, RestartLoopsRewindTheChildren) {
    Tweens::Sequence().Append(To(a, 1, 0.5f)).Append(To(b, 1, 0.5f)).SetLoops(2);
    // Time 1.25: a is halfway again, and b, which ended the first cycle at 1, must have been put
    // back to 0.
    Frames(5);  // one cycle and a quarter of the next
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0);
    Frames(3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTimeline, OneEaseOverTheWholeTimeline) {
    Tweens::Sequence().Append(To(a, 1, 1)).Append(To(b, 1, 1)).SetEase(Ease::InQuad);
    // InQuad turns 0.5 into 0.25, and a quarter of the 2 s timeline is 0.5 s.
    Frames(4);  // half of the sequence, eased to a quarter of it: half of a
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(b, 1);
}

TEST_F(SequenceTimeline, AppendedMovesStartWhereThePreviousEnded) {
    auto* go = GameObject::Create("Mover");
    auto& t = go->transform();
    Tweens::Sequence()
        .Append(Tweens::Move(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Move(t, {1, 2, 0}, 0.5f).SetEase(Ease::Linear));
    // The second move must read its start when its turn comes. With a start of (0, 0, 0) taken at
    // build time, this frame would show (0.5, 1, 0).
    Frames(3);
    EXPECT_EQ(t.position(), Vector3(1, 1, 0));
    Frames(1);
    EXPECT_EQ(t.position(), Vector3(1, 2, 0));
}

TEST_F(SequenceTimeline, NestedTweensBelongToTheirSequence) {
    LogCapture capture;
    Tween inner = To(a, 1, 1).SetLoops(-1);
    Sequence seq = Tweens::Sequence().Append(inner).OnKill(Mark("kill"));
    // Killing through the nested handle has no effect, as the next check shows.
    inner.Kill();  // the sequence drives it
    EXPECT_TRUE(inner.IsActive());
    EXPECT_FLOAT_EQ(seq.Duration(), 1);  // endless loops play once when nested
    EXPECT_EQ(capture.CountContaining("infinite loops"), 1);

    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // A running tween or a started sequence cannot be changed.
    Tween running = To(b, 1, 1);
    Frames(1);
    // The refused tween is left as it was and goes on playing by itself.
    seq.Append(running);
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);

    // Killing the sequence ends its children too and runs OnKill, not OnComplete.
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));

    // Completing a sequence moves every child to its end.
    c = 0;
    Sequence done = Tweens::Sequence().Append(To(c, 3, 1)).AppendCallback(Mark("cb"));
    // No frame has run yet, so completing must itself drive the children and pass the callbacks.
    done.Complete();
    EXPECT_FLOAT_EQ(c, 3);
    EXPECT_EQ(log.back(), "cb");
}

TEST_F(SequenceTimeline, SequencesNestInSequences) {
    // The inner sequence lasts 1 s and sits at 0.25 to 1.25 in the outer one, beside c. One outer
    // cycle is therefore 1.25 s, or five frames.
    Sequence inner = Tweens::Sequence().Append(To(a, 1, 0.5f)).Append(To(b, 1, 0.5f)).AppendCallback(Mark("inner"));
    Tweens::Sequence()
        .AppendInterval(0.25f)
        .Append(inner)
        .Join(To(c, 1, 1))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Mark("outer"));
    // Time 0.75 is 0.5 s into the inner sequence: a has ended, b is about to start and c is
    // halfway.
    Frames(3);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    Frames(5);  // back to the start
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FLOAT_EQ(c, 0);
    // The inner callback sits on the turning point, which is passed once.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTimeline, ASequenceOfOnlyCallbacksRunsThemOnItsFirstFrame) {
    Tweens::Sequence().AppendCallback(Mark("one")).AppendCallback(Mark("two"));
    // Even with zero length, nothing runs while the sequence is being built.
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two"}));
    // A finished sequence is also removed from the manager.
    EXPECT_EQ(Tweens::Manager().ActiveCount(), 0);
}

}  // namespace
