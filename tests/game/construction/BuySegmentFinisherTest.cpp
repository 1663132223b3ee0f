/*
 * Checks that buying a zone moves a chain of level steps forward: the finisher watches the zone,
 * its step ends once the zone is bought, and the flow opens the step after it. Objects are built
 * in that order, zone, finisher, step, then the flow over the steps. The two tests cover a
 * purchase made while the step is open and one made before it opens.
 */
#include "BuyingZoneFixture.h"

#include "game/construction/flow/ALevelSegmentFinisher.h"
#include "game/construction/flow/LevelFlow.h"
#include "game/construction/flow/LevelSegment.h"

namespace {

using unittest::BuyingZoneFixture;

class BuySegmentFinisherTest : public BuyingZoneFixture {
protected:
    game::LevelSegment* Step(const char* name, game::SegmentStatus status, game::ILevelSegmentFinisher* finisher) {
        auto* segment = container.InstantiateComponent<game::LevelSegment>(*engine::GameObject::Create(name));
        // A null finisher leaves the step without one, which is enough for a last step that only
        // has to open.
        if (finisher) segment->finisher.SetItem(finisher);
        game::LevelSegmentState state;
        state.Status = status;
        // The starting status goes in as a saved record, after the finisher is set and before the
        // flow sees the step.
        segment->Deserialize(state);
        return segment;
    }
    game::BuySegmentFinisher* FinisherFor(game::BuyingZone* z) {
        auto* f = engine::GameObject::Create("finisher")->AddComponent<game::BuySegmentFinisher>();
        f->buyingZone = engine::Ref<game::BuyingZone>(z);
        return f;
    }
    void Chain(std::initializer_list<game::LevelSegment*> segments) {
        auto* flow = engine::GameObject::Create("flow")->AddComponent<game::LevelFlow>();
        for (auto* s : segments) {
            game::LevelSegmentReference r;
            r.Segment = engine::Ref<game::LevelSegment>(s);
            flow->SegmentReferences.push_back(std::move(r));
        }
        // Run again by hand because the list of references was still empty when the component was
        // added.
        flow->Awake();
    }
};

TEST_F(BuySegmentFinisherTest, PayingTheZoneFinishesItsStepAndOpensTheNext) {
    wallet.balance = 10;
    auto* z = MakeZone(4, 1);
    auto* first = Step("first", game::SegmentStatus::Unlocked, FinisherFor(z));
    auto* next = Step("next", game::SegmentStatus::Locked, nullptr);
    Chain({first, next});
    EnterAndStand();
    // One tick covers the zone's whole one second, so all 4 are paid at once.
    TimerFrame(1.0f);
    ASSERT_TRUE(z->Bought());
    EXPECT_EQ(first->Status(), game::SegmentStatus::Finished);
    EXPECT_EQ(next->Status(), game::SegmentStatus::Unlocked);
    EXPECT_TRUE(next->gameObject().activeSelf());
}

TEST_F(BuySegmentFinisherTest, AZoneAlreadyBoughtFinishesItsStepWhenTheStepOpens) {
    wallet.balance = 10;
    auto* z = MakeZone(4, 1);
    EnterAndStand();
    TimerFrame(1.0f);
    ASSERT_TRUE(z->Bought());
    // The finisher is created after the purchase, so it cannot have heard the event and must learn
    // of it from the zone's state.
    auto* first = Step("first", game::SegmentStatus::Locked, FinisherFor(z));
    auto* next = Step("next", game::SegmentStatus::Locked, nullptr);
    Chain({first, next});
    // Gives the finisher and the steps a frame while the first step is still locked; the step
    // finishes only on the unlock below.
    Frames(1);
    first->UnlockAndSave();
    EXPECT_EQ(first->Status(), game::SegmentStatus::Finished);
    EXPECT_EQ(next->Status(), game::SegmentStatus::Unlocked);
}

}  // namespace
