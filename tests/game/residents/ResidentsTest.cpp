#include "ResidentsFixture.h"

namespace residentstest {

// --- points

// A point wants a resident while nobody holds it and it is shown; a holder that is destroyed, or
// anyone released, frees it; the record is the same object at every read.
TEST_F(ResidentsTest, APointRequestsOnlyWhileFreeAndShownAndADestroyedHolderFreesIt) {
    auto* p = Point("P", {0, 0, 0}, 2);
    Open();
    EXPECT_EQ(p->RequestInfo().Delay, 2);
    EXPECT_TRUE(p->RequestInfo().IsActive);
    EXPECT_EQ(&p->RequestInfo(), &p->RequestInfo());

    auto* first = Bare("first");
    auto* other = Bare("other");
    p->AssignResident(*first);
    EXPECT_FALSE(p->RequestInfo().IsActive) << "a held point wants nobody";
    p->RemoveResident(*other);
    EXPECT_TRUE(p->RequestInfo().IsActive) << "releasing by anyone frees the point";

    p->AssignResident(*first);
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(p->AssignedResident(), nullptr);
    EXPECT_TRUE(p->RequestInfo().IsActive) << "a destroyed holder leaves no dangling slot";

    p->gameObject().SetActive(false);
    EXPECT_FALSE(p->RequestInfo().IsActive) << "a hidden point never requests";
}

// The garbage point follows its site's stack: residents while there is room, its line when full; the
// golf point shows the ball before every shot and only brings one in while the course has balls.
struct FakeStack : engine::Component, IResidentGarbageStack {
    bool space = true;
    int bags = 0;
    bool HasSpace() const override { return space; }
    bool TryPutNextBag() override { return space && ++bags > 0; }
};
struct FakeCourse : engine::Component, IResidentGolfTrack, IResidentGolfBallAnimation {
    int balls = 0;
    std::vector<std::string> calls;
    bool BallsAvailable() const override { return balls > 0; }
    bool TryKickBall() override {
        calls.push_back("kick");
        return balls > 0 && balls-- > 0;
    }
    void AnimateIn() override { calls.push_back("in"); }
    void AnimateOut() override { calls.push_back("out"); }
};

TEST_F(ResidentsTest, GarbageAndGolfPointsAskTheirSites) {
    auto* g = Point<GarbageActivityPoint>("Garbage", {0, 0, 0}, 0);
    auto* stack = g->gameObject().AddComponent<FakeStack>();
    g->garbage.SetItem(stack);
    auto* golf = Point<GolfActivityPoint>("Golf", {2, 0, 0}, 0);
    auto* course = golf->gameObject().AddComponent<FakeCourse>();
    golf->golfTrack.SetItem(course);
    golf->golfBallAnimation.SetItem(course);
    Open();

    EXPECT_TRUE(g->RequestInfo().IsActive);
    EXPECT_FALSE(g->WaitingLineRequest());
    EXPECT_TRUE(g->TryDepositBag());
    stack->space = false;
    EXPECT_FALSE(g->RequestInfo().IsActive);
    EXPECT_TRUE(g->WaitingLineRequest());

    EXPECT_FALSE(golf->TryNewBall());
    EXPECT_FALSE(golf->TryHitBall());
    EXPECT_EQ(course->calls, (std::vector<std::string>{"out", "kick"})) << "no ball comes in without balls";
    course->balls = 1;
    course->calls.clear();
    EXPECT_TRUE(golf->TryNewBall());
    EXPECT_TRUE(golf->TryHitBall());
    EXPECT_EQ(course->calls, (std::vector<std::string>{"in", "out", "kick"}));
}

// --- the timetable

// Active entries before inactive ones whatever their times, earlier before later among equals; only the
// first is served and its next turn is pushed back by its delay.
TEST_F(ResidentsTest, TheTimetableServesTheEarliestActiveEntryFirstAndPushesItBack) {
    struct Case {
        bool leftActive;
        float leftTime;
        bool rightActive;
        float rightTime;
        bool leftFirst;
    };
    for (const Case& c : {Case{true, 5, false, 1, true}, Case{false, 1, true, 5, false}, Case{true, 1, true, 2, true},
                          Case{true, 3, true, 2, false}, Case{false, 1, false, 2, true}}) {
        ActivityTimetable::Entry l, r;
        l.IsActive = c.leftActive, l.Time = c.leftTime, r.IsActive = c.rightActive, r.Time = c.rightTime;
        EXPECT_EQ(ActivityTimetable::Comparison(l, r), c.leftFirst) << c.leftActive << c.leftTime << c.rightTime;
    }

    auto* slow = Point("Slow", {0, 0, 0}, 3);
    auto* quick = Point("Quick", {2, 0, 0}, 1);
    Dispatcher(false);
    Open();
    float start = engine::Time::time();
    EXPECT_NEAR(timetable->NextTick(), start + 1, 0.05f) << "the quicker point is due first";
    Run(1.5f);
    float served = engine::Time::time();
    EXPECT_EQ(timetable->NextActivity(), quick);
    EXPECT_NEAR(timetable->NextTick(), served + 1, 0.001f) << "its next turn is its delay after the dispatch";
    EXPECT_EQ(timetable->NextActivity(), quick);
    quick->AssignResident(*Bare());
    EXPECT_EQ(timetable->NextActivity(), slow) << "a held point drops behind";
    slow->AssignResident(*Bare());
    float now = engine::Time::time();
    EXPECT_EQ(timetable->NextActivity(), nullptr);
    EXPECT_NEAR(timetable->NextTick(), now + 0.25f, 0.001f) << "with nothing wanted it polls every 0.25 s";
}

// Residents already queueing for a point are served before anyone new: while its line holds someone,
// nothing at all is dispatched.
TEST_F(ResidentsTest, AQueueInFrontOfTheFirstPointBlocksEveryDispatch) {
    auto* p = Point("P", {0, 0, 0}, 0);
    auto* line = Line(p, {0, 0, 3});
    Point("Other", {5, 0, 0}, 10);
    Dispatcher(false);
    Open();
    auto* queued = Bare();
    line->AssignResident(*queued);
    EXPECT_EQ(timetable->NextActivity(), nullptr);
    line->RemoveResident(*queued);
    EXPECT_EQ(timetable->NextActivity(), p);
}

// --- spawn and exit places

TEST_F(ResidentsTest, SpawnPlacesRestAfterUseAndServeOnlyTheirPoints) {
    auto* a = Point("A", {0, 0, 0}, 0);
    auto* b = Point("B", {2, 0, 0}, 0);
    auto* forA = Spawn({-5, 0, 0});
    forA->activityPoints.resize(1);
    forA->activityPoints[0].SetItem(a);
    auto* exitAll = Exit({5, 0, 0});
    Dispatcher(false);
    Open();
    auto* aggregator = lifetime->SpawnPoints();
    EXPECT_FALSE(aggregator->HaveActivePoints(a)) << "every place starts resting";
    Run(0.6f);
    EXPECT_TRUE(aggregator->HaveActivePoints(a));
    EXPECT_FALSE(aggregator->HaveActivePoints(b)) << "a place listed for other points never serves this one";
    EXPECT_EQ(aggregator->AcquirePoint(a), forA);
    EXPECT_FALSE(aggregator->HaveActivePoints(a));
    EXPECT_NEAR(aggregator->NextTick(), engine::Time::time() + 0.5f, 0.001f);
    EXPECT_EQ(lifetime->ExitPoints()->GetRandomExitPoint(b), &exitAll->transform()) << "an empty list serves all";
    exitAll->gameObject().SetActive(false);
    EXPECT_EQ(lifetime->ExitPoints()->GetRandomExitPoint(b), nullptr) << "a hidden exit is never chosen";
}

// --- waiting lines

// capacity 2, offset 1: the head at the parent, the second a step out, the third at the line's origin;
// with three the line wants nobody more.
TEST_F(ResidentsTest, AWaitingLineOfThreeWithCapacityTwo) {
    auto* p = Point<TestActivityPoint>("P", {0, 0, 0}, 4);
    p->queueWhileBusy = true;
    auto* line = Line(p, {0, 0, 2});
    line->gameObject().transform().SetRotation(engine::math::AngleAxis(180, {0, 1, 0}));
    Open();
    EXPECT_EQ(line->RequestInfo().Delay, 4) << "the line waits as long as its point";
    EXPECT_FALSE(line->RequestInfo().IsActive) << "a free point wants no queue";
    p->AssignResident(*Bare("user"));
    std::vector<ResidentLinks*> r{Bare("r0"), Bare("r1"), Bare("r2")};
    for (auto* x : r) {
        EXPECT_TRUE(line->RequestInfo().IsActive);
        line->AssignResident(*x);
    }
    EXPECT_FALSE(line->RequestInfo().IsActive) << "full at capacity + 1";
    auto near = [](Vector3 a, Vector3 b) { return glm::distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(line->ResidentTarget(*r[0]), p->Position()));
    EXPECT_TRUE(near(line->ResidentTarget(*r[1]), {0, 0, 1}));
    EXPECT_TRUE(near(line->ResidentTarget(*r[2]), {0, 0, 2}));
    EXPECT_FALSE(line->ShouldSwitch(*r[0])) << "the point is still held";
    p->RemoveResident(*r[0]);
    EXPECT_TRUE(line->ShouldSwitch(*r[0]));
    EXPECT_FALSE(line->ShouldSwitch(*r[1])) << "only the head switches";

    engine::LogCapture log;
    line->RemoveResident(*r[1]);
    EXPECT_TRUE(log.Contains("Resident dequeued itself out of order"));
    auto* stranger = Bare("stranger");
    EXPECT_TRUE(near(line->ResidentTarget(*stranger), p->Position())) << "an unknown resident goes to the front";
    EXPECT_TRUE(log.Contains("Resident not registered in the waiting line"));
    engine::DestroyImmediate(&r[0]->gameObject());
    EXPECT_TRUE(near(line->ResidentTarget(*r[2]), p->Position())) << "a destroyed head leaves no hole";
}

// --- residents

// A resident made for a point walks there, spends its time, leaves by an exit and is gone; the point is
// free again and the lifetime counts it as left.
TEST_F(ResidentsTest, AResidentWalksToItsPointStaysAndLeavesByAnExit) {
    auto* p = Point("P", {4, 0, 0}, 0);
    Spawn({-8, 0, 0});
    Exit({8, 0, 6});
    Dispatcher();
    Open();
    Run(1.0f);
    ASSERT_EQ(lifetime->Spawned(), 1);
    ASSERT_EQ(Living().size(), 1u);
    auto* resident = Living()[0];
    auto* machine = resident->gameObject().GetComponent<ResidentStateMachine>();
    EXPECT_NE(dynamic_cast<GoTo*>(machine->ActiveState()), nullptr);
    EXPECT_EQ(p->AssignedResident(), resident);
    Run(8);
    ASSERT_NE(dynamic_cast<TestActivity*>(machine->ActiveState()), nullptr);
    EXPECT_LT(glm::distance(resident->transform().position(), p->Position()), 0.5f);
    Run(25);
    EXPECT_EQ(lifetime->Destroyed(), lifetime->Spawned() - lifetime->Present());
    EXPECT_GE(lifetime->Destroyed(), 1) << "the first resident has left";
}

// A crowd leaving by one exit at once all leave: those that cannot get right onto the exit for the others
// about it still go once they are at it, rather than press round it for good.
TEST_F(ResidentsTest, ACrowdLeavingByOneExitAllLeave) {
    auto* p = Point<TestActivityPoint>("P", {0, 0, 0}, 0);
    Exit({8, 0, 0});
    Dispatcher(false);
    Open();
    for (int i = 0; i < 10; ++i) {
        SpawnPoint* from = Spawn({-2.0f + static_cast<float>(i % 5), 0, -2.0f + 2.0f * static_cast<float>(i / 5)});
        lifetime->Create(lifetime->ResidentsParent(), from->transform(), *p);
    }
    Frames(1);
    ASSERT_EQ(Living().size(), 10u);
    for (auto* resident : Living()) resident->gameObject().GetComponent<ResidentStateMachine>()->Enter<Leave>();
    Run(20);
    EXPECT_EQ(Living().size(), 0u);
    EXPECT_EQ(lifetime->Destroyed(), 10);
}

// Residents sent while the point is busy queue in its line, and the head takes the point as soon as it
// is free; a resident destroyed by anyone mid-walk leaves no dangling slot.
TEST_F(ResidentsTest, ResidentsQueueForABusyPointAndADestroyedOneLeavesNoSlot) {
    auto* p = Point<TestActivityPoint>("P", {0, 0, 0}, 0);
    p->queueWhileBusy = true;
    auto* line = Line(p, {0, 0, 3}, 2, 1.5f);
    line->gameObject().transform().SetRotation(engine::math::AngleAxis(180, {0, 1, 0}));
    Spawn({-8, 0, 4});
    Spawn({8, 0, 4});
    Exit({0, 0, -8});
    Dispatcher();
    Open();
    Run(6);
    EXPECT_EQ(line->Count(), 3) << "three wait while the first uses the point";
    EXPECT_EQ(Living().size(), 4u);

    ResidentLinks* user = p->AssignedResident();
    ASSERT_NE(user, nullptr);
    engine::Destroy(&user->gameObject());
    Frames(1);
    EXPECT_EQ(p->AssignedResident(), nullptr);
    Run(1);
    EXPECT_EQ(line->Count(), 3) << "the head claims the point and keeps its place until it arrives, "
                                   "then a newcomer fills the line";
    EXPECT_NE(p->AssignedResident(), nullptr);
}

// The guards around empty lists: no hat shows none, no exit ends the resident where it stands with one
// error line, no spawn place makes the spawner poll.
TEST_F(ResidentsTest, EmptyListsNeverThrow) {
    auto* hatless = GameObject::Create("hatless");
    hatless->AddComponent<ResidentHat>();

    Point("P", {2, 0, 0}, 0);
    Spawn({-4, 0, 0});
    Dispatcher();
    Open();
    engine::LogCapture log;
    Run(8);
    EXPECT_GE(lifetime->Spawned(), 1);
    Run(20);
    EXPECT_TRUE(log.Contains("has no exit point to leave by")) << "no exit: one error line";
    EXPECT_EQ(lifetime->Present(), lifetime->Spawned() - lifetime->Destroyed());
    EXPECT_GE(lifetime->Destroyed(), 1) << "the resident is removed where it stands";

    SpawnPointsAggregator empty;
    EXPECT_NEAR(empty.NextTick(), engine::Time::time() + 0.25f, 1e-4f);
}

// A level torn down with residents walking, queueing and mid-activity runs nothing on freed objects.
TEST_F(ResidentsTest, TearingTheAreaDownMidStateRunsNothingAfterwards) {
    auto* p = Point<TestActivityPoint>("P", {0, 0, 0}, 0);
    p->queueWhileBusy = true;
    Line(p, {0, 0, 3});
    Spawn({-8, 0, 4});
    Exit({0, 0, -8});
    Dispatcher();
    Open();
    Run(5);
    ASSERT_GE(Living().size(), 2u);
    engine::Destroy(area);
    Run(10);
    SUCCEED();
}

// --- the resident's parts

TEST_F(ResidentsTest, AnimatorSwapsRestoreTheTemplatesOwnAndPropsOnlyForTheirState) {
    auto* resident = container.InstantiatePrefab("Templates/Residents/Resident");
    ASSERT_NE(resident, nullptr);
    auto* anim = resident->GetComponent<ResidentAnimator>();
    const std::string original = anim->AnimatorController();
    EXPECT_FALSE(original.empty());
    auto* animator = anim->animator.Get();
    ASSERT_NE(animator, nullptr);
    const auto* playing = animator->runtimeController();
    anim->SetAnimatorController("");
    anim->SetAnimatorController(original);
    EXPECT_EQ(animator->runtimeController(), playing) << "the controller playing is not set again (the walk goes on)";
    anim->SetAnimatorController("Animations/Builder/Builder");
    anim->SetAnimatorController("");
    EXPECT_EQ(anim->AnimatorController(), original) << "empty restores the template's own";
    auto* equipment = resident->GetComponent<ResidentEquipment>();
    EXPECT_FALSE(equipment->SetActive<TestActivity>(true)) << "a state without props";
    EXPECT_TRUE(equipment->SetActive<GoToGarbage>(true));
    auto* hats = resident->GetComponent<ResidentHat>();
    int shown = 0;
    for (auto& h : hats->hats) shown += h->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one hat at a time";
}

}  // namespace residentstest
