/*
 * Pins down when the provider turns pointer samples into taps, drags and swipes, and in which
 * order it reports them. The fixture tests play a finger frame by frame and look at the recorded
 * events: a drag event comes before the move of the same frame, and a release gives the swipe, the
 * drag end and then the up. Two further tests check the swipe directions and the drag records by
 * themselves, without a world.
 */
#include "InputFixture.h"
#include "game/input/SwipeProcessor.h"

using namespace unittest;
using game::SwipeDirection;
using Events = std::vector<std::string>;

TEST_F(InputFixture, ShortPressGivesDownUpAndTapWithoutDragOrSwipe) {
    Down({0, 0});
    Move({4, 3});  // within the drag threshold
    Up({4, 3});
    // The move is 5 long, half the drag threshold, and is still reported. The tap comes before the
    // up of the same release.
    EXPECT_EQ(events, (Events{"down (0.00, 0.00)", "move (4.00, 3.00)", "tap (4.00, 3.00)", "up (4.00, 3.00)"}));
}

TEST_F(InputFixture, QuickLongReleaseGivesSwipeThenDragEndThenPointerUp) {
    Down({0, 0});
    Move({10, 0});  // exactly the threshold: the crossing move starts the drag and nothing more
    Move({60, 0});
    Move({150, 0});
    // The release comes 12 steps after the press, which is 0.24 against the swipe limit of 0.3.
    Frames(8);  // past the tap window, still a quick swipe
    Up({150, 0});
    EXPECT_EQ(events, (Events{"down (0.00, 0.00)", "drag start (10.00, 0.00)", "move (10.00, 0.00)",
                              "drag (50.00, 0.00)", "move (60.00, 0.00)", "drag (90.00, 0.00)",
                              "move (150.00, 0.00)", "swipe Right", "drag end (150.00, 0.00)",
                              "up (150.00, 0.00)"}));
}

TEST_F(InputFixture, AQuickSwipeRaisesNoTap) {
    Down({0, 0});
    Move({60, 0});
    // The release brings a new position with it, so the last 90 are reported as a drag and a move
    // before the gesture closes.
    Up({150, 0});  // well inside the tap time
    EXPECT_EQ(events, (Events{"down (0.00, 0.00)", "drag start (60.00, 0.00)", "move (60.00, 0.00)",
                              "drag (90.00, 0.00)", "move (150.00, 0.00)", "swipe Right", "drag end (150.00, 0.00)",
                              "up (150.00, 0.00)"}));
}

TEST_F(InputFixture, SwipeNeedsSpeedAndLength) {
    struct Case {
        const char* what;
        int holdFrames;  // between the drag start and the release
        float endX;
        bool swipe;
    };
    // The length limit is inclusive: 100 is a swipe and 99 is not. The slow case is long enough at
    // 400 but is held for 20 steps, which is 0.4 against the limit of 0.3.
    for (auto k : {Case{"exactly the swipe threshold", 1, 100, true}, Case{"too short", 1, 99, false},
                   Case{"too slow", 20, 400, false}}) {
        events.clear();
        Down({0, 0});
        Move({20, 0});
        // One step fewer than asked for, because the Move below takes the last one.
        for (int i = 0; i < k.holdFrames - 1; ++i) Frames(1);
        Move({k.endX, 0});
        Up({k.endX, 0});
        bool swiped = std::find(events.begin(), events.end(), "swipe Right") != events.end();
        EXPECT_EQ(swiped, k.swipe) << k.what;
    }
}

TEST(SwipeClassifyTest, DirectionsFollowTheAxisCones) {
    struct Case {
        float angle;
        engine::Vector2 d;
        SwipeDirection expected;
    };
    // At 30 degrees (1, 0.5) lies about 27 degrees off the x axis and is Right, while (1, 1) at 45
    // fits no cone. At 60 degrees the cones overlap, so (1, 1) is in two of them and gives
    // UpRight. A zero movement has no direction.
    for (auto k : {Case{30, {1, 0.5f}, SwipeDirection::Right}, Case{30, {1, 1}, SwipeDirection::None},
                   Case{60, {1, 1}, SwipeDirection::UpRight}, Case{30, {0, -5}, SwipeDirection::Down},
                   Case{30, {-3, 0.2f}, SwipeDirection::Left}, Case{60, {-1, -1}, SwipeDirection::DownLeft},
                   Case{30, {0, 0}, SwipeDirection::None}}) {
        // Classify takes the cone as a cosine, not as an angle.
        float cone = std::cos(k.angle * 0.017453292f);
        EXPECT_EQ(game::SwipeProcessor::Classify({10, 10}, engine::Vector2(10, 10) + k.d, cone), k.expected)
            << "angle " << k.angle << " along " << game::VectorText(k.d);
    }
    // Directions combine as flags: UpRight contains Right, while Up shares nothing with Left or
    // Down.
    EXPECT_TRUE(game::Swipe{SwipeDirection::UpRight}.CheckDirection(SwipeDirection::Right));
    EXPECT_FALSE(game::Swipe{SwipeDirection::Up}.CheckDirection(SwipeDirection::Left | SwipeDirection::Down));
}

TEST_F(InputFixture, DisablingMidDragEndsTheDragAndSilencesInput) {
    Down({0, 0});
    Move({30, 0});
    events.clear();
    provider.Disable();
    // Both events arrive during Disable, without a step, and carry the last known position because
    // the finger was never lifted.
    EXPECT_EQ(events, (Events{"drag end (30.00, 0.00)", "up (30.00, 0.00)"}));

    events.clear();
    Move({80, 0});
    Up({80, 0});
    // Leaves the finger down while input is off, which sets up the release after Enable.
    Down({5, 5});
    EXPECT_TRUE(events.empty());

    // After enabling, the finger still down from before is not a press: its release says nothing.
    provider.Enable();
    Up({5, 5});
    Down({7, 7});
    Up({7, 7});
    EXPECT_EQ(std::count(events.begin(), events.end(), "down (7.00, 7.00)"), 1);
    // Searching backwards from position 0 is a test for a prefix. The single match is the release
    // at (7, 7), so the one at (5, 5) was not reported.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("up", 0) == 0; }), 1);
}

TEST_F(InputFixture, TouchResetEndsAHeldDrag) {
    Down({0, 0});
    Move({30, 0});
    events.clear();
    // The drag ends inside this call, as no step follows it.
    input.ResetTouchscreen();
    EXPECT_EQ(events, (Events{"drag end (30.00, 0.00)", "up (30.00, 0.00)"}));
}

TEST(DragTest, RecordsAndRotation) {
    auto first = game::Drag::CreateInitialDrag({0, 0}, {10, 0});
    EXPECT_EQ(first.PreviousPosition, engine::Vector2(0, 0));
    EXPECT_EQ(first.Delta, engine::Vector2(10, 0));
    // The former current position becomes the previous one, so the delta is (0, 10), while the
    // overall delta still counts from the start.
    auto next = game::Drag::UpdateDrag(first, {10, 10});
    EXPECT_EQ(next.Delta, engine::Vector2(0, 10));
    EXPECT_EQ(next.OverallDelta(), engine::Vector2(10, 10));
    // From (10, 0) the start lies to the left, at 180 degrees, and the current position straight
    // up, at 90, so the turn is -90.
    EXPECT_NEAR(next.GetOverallRotation({10, 0}), -90.0f, 1e-3f);  // clockwise seen from (10, 0)
    // From the origin the last step goes from (10, 10) at 45 degrees to (10, -10) at -45.
    EXPECT_NEAR(game::Drag::UpdateDrag(next, {10, -10}).GetDeltaRotation({0, 0}), -90.0f, 1e-3f);
    EXPECT_EQ(next.GetOverallRotation({0, 0}), 0.0f);  // seen from the start itself: no angle
    EXPECT_EQ(next.ToString(),
              "(DragInfo) start position: (0.00, 0.00), previous position: (10.00, 0.00), current position: "
              "(10.00, 10.00), delta: (0.00, 10.00), overall delta: (10.00, 10.00)");
}
