/*
 * Drives the components that aim an arrow at what the player should go to next: one hidden by
 * price, one pointing at a given object, one choosing a buying zone, one following a stage's
 * sections, and one setting its target after a delay. The tests feed them through wallet changes,
 * zone events, stage signals and moved objects, then read Target(), Enabled() and the arrow's
 * Shown(). Where a check follows an event with no world step between, the reaction has to happen
 * inside the event call itself. Where a step comes first, the result may wait for the per-frame
 * update.
 */
#include "tests/game/construction/BuyingZoneFixture.h"

#include "engine/core/Math.h"
#include "engine/di/SignalBus.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"
#include "game/abilities/hints/BuildingHint.h"
#include "game/abilities/hints/BuyZoneHint.h"
#include "game/abilities/hints/HintArrowView.h"
#include "game/abilities/hints/HintTargetSetup.h"
#include "game/abilities/hints/UnitHintDisabler.h"
#include "game/abilities/hints/UniversalHint.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"

using namespace game;

namespace {

// A section that is only a place and a done flag.
struct PlacedSection : ISection {
    // The object is created in the world, and the section only points to it. No destructor removes
    // it, so it stays there after the section goes out of scope.
    explicit PlacedSection(engine::Vector3 at) : place(engine::GameObject::Create("section")) {
        place->transform().SetPosition(at);
    }
    // Returns the same transform as Transform(), so a distance comes out equal whichever of the
    // two a hint measures to.
    engine::Transform& BuildingPosition() const override { return place->transform(); }
    // Changing done raises no event. A test has to invoke the stage's SectionComplete afterwards
    // for a hint to hear of it.
    bool Completed() const override { return done; }
    EDropSource Type() const override { return {}; }
    engine::Transform& Transform() const override { return place->transform(); }
    bool DropDisabled() const override { return true; }
    void SetDropDisabled(bool) override {}
    bool Engaged() const override { return false; }
    std::vector<Segment*> Segments() const override { return {}; }
    int SegmentsCount() const override { return 0; }
    int StagedCount() const override { return 0; }
    engine::Event<>& OnCompleted() override { return completed; }
    engine::Event<Segment&>& OnSegmentStaged() override { return staged; }
    void Engage() override {}
    void Disengage() override {}
    Segment* ProcessSegment(engine::Transform&) override { return nullptr; }
    Segment* NextUnstagedSegment() const override { return nullptr; }
    void AutoCompleteSection() override {}
    void Initialize() override {}

    engine::GameObject* place;
    bool done = false;
    engine::Event<> completed;
    engine::Event<Segment&> staged;
};

class PlayerHints : public unittest::BuyingZoneFixture {
protected:
    // The arrow hangs under the hint's owner, so it turns along with the owner.
    HintArrowView* MakeArrow(engine::Transform& parent) {
        auto* go = engine::GameObject::Create("arrow", &parent);
        return go->AddComponent<HintArrowView>();
    }
    // A locked zone is locked here, during creation. The tests make their zones before the hint,
    // so this lock is not one of the events the hint reacts to.
    BuyingZone* ZoneAt(int price, engine::Vector3 at, bool unlocked = true) {
        auto* z = MakeZone(price, 1);
        if (!unlocked) z->Lock();
        z->transform().SetPosition(at);
        return z;
    }
    // Rotation about the vertical in degrees: 0 faces +z and 90 faces +x.
    static float Yaw(const engine::Transform& t) { return engine::math::EulerAngles(t.rotation()).y; }
};

// Walks the balance around a price of 150: 100 hides the hint, 150 shows it and 149 hides it
// again. The disabler switches off the very object it sits on, so its wallet subscription has to
// outlive deactivation or the hint could never come back.
TEST_F(PlayerHints, DisablerShowsTheHintOnlyWhileThePriceIsAffordable) {
    auto* go = engine::GameObject::Create("hint");
    auto* disabler = container.InstantiateComponent<UnitHintDisabler>(*go);
    wallet.balance = 100;
    disabler->SetPrice(150);
    EXPECT_FALSE(go->activeSelf()) << "below the price";
    wallet.Put(50);
    EXPECT_TRUE(go->activeSelf()) << "exactly the price is enough";
    wallet.Take(1);
    EXPECT_FALSE(go->activeSelf()) << "an inactive hint still follows the balance";
    disabler->SetPrice(0);
    EXPECT_TRUE(go->activeSelf()) << "a new price is compared at once";

    engine::Destroy(go);
    // The step lets the destruction go through before the balance changes, so the Put below would
    // expose a subscription left behind by the dead component.
    world.Step(kDt);
    wallet.Put(5);  // nothing listens any more
}

// The target starts 3 along x and 5 up. Only the horizontal part may count for turning, which
// gives a yaw of 90 and a pitch of 0.
TEST_F(PlayerHints, UniversalHintShowsFromTheTriggerDistanceAndTurnsOnlyAboutTheVertical) {
    auto* player = engine::GameObject::Create("hintOwner");
    auto* hint = player->AddComponent<UniversalHint>();
    hint->arrow = engine::Ref<HintArrowView>(MakeArrow(player->transform()));
    // The disabler gets an object of its own. The price of 20 against a balance of 10 switches
    // that object off, while the hint and its arrow keep running and can still be checked.
    auto* disablerObject = engine::GameObject::Create("disabler");
    hint->unitHintDisabler =
        engine::Ref<UnitHintDisabler>(container.InstantiateComponent<UnitHintDisabler>(*disablerObject));
    auto* target = engine::GameObject::Create("target");
    target->transform().SetPosition({3, 5, 0});

    wallet.balance = 10;
    hint->SetTarget(target, 20);
    EXPECT_FALSE(disablerObject->activeSelf()) << "the target's price reaches the disabler";
    world.Step(kDt);
    EXPECT_TRUE(hint->arrow->Shown());
    EXPECT_NEAR(Yaw(player->transform()), 90, 0.5f) << "faces +x, and a target above does not tip it";
    EXPECT_NEAR(engine::math::EulerAngles(player->transform().rotation()).x, 0, 0.5f);

    target->transform().SetPosition({1.4f, 0, 0});
    world.Step(kDt);
    EXPECT_FALSE(hint->arrow->Shown()) << "closer than 1.5";
    target->transform().SetPosition({1.5f, 0, 0});
    world.Step(kDt);
    EXPECT_TRUE(hint->arrow->Shown()) << "at exactly the trigger distance";

    hint->RemoveTarget();
    EXPECT_FALSE(hint->arrow->Shown());
    // Following this position would turn the owner to a yaw of 180, so a yaw still at 90 proves
    // the target was dropped.
    target->transform().SetPosition({0, 0, -4});
    world.Step(kDt);
    EXPECT_FALSE(hint->arrow->Shown()) << "no target, no arrow";
    EXPECT_NEAR(Yaw(player->transform()), 90, 0.5f) << "and no turning";
}

// All three zones lie 10 from the owner, so distance cannot decide and the list order does. With
// 150 in the wallet, the first zone costs too much at 300 and the second, at 100, is taken.
TEST_F(PlayerHints, BuyZoneHintPointsAtTheFirstAffordableZoneAndLooksAgainOnlyOnZoneEvents) {
    auto* costly = ZoneAt(300, {0, 0, 10});
    auto* cheap = ZoneAt(100, {10, 0, 0});
    auto* locked = ZoneAt(50, {-10, 0, 0}, false);
    auto* owner = engine::GameObject::Create("buyHint");
    auto* hint = container.InstantiateComponent<BuyZoneHint>(*owner);
    hint->ZonesBuy = {engine::Ref(costly), engine::Ref(cheap), engine::Ref(locked)};
    hint->arrow = engine::Ref<HintArrowView>(MakeArrow(owner->transform()));
    wallet.balance = 150;
    world.Step(kDt);
    EXPECT_EQ(hint->Target(), cheap) << "the costly one is out of reach and the locked one is locked";
    EXPECT_TRUE(hint->arrow->Shown());

    wallet.Put(1000);
    world.Step(kDt);
    EXPECT_EQ(hint->Target(), cheap) << "money alone does not move the hint";

    // The balance is now 1150, so the first zone in the list has become affordable. Unlocking a
    // different zone is enough to make the hint go through the list again.
    locked->Unlock();
    EXPECT_EQ(hint->Target(), costly) << "a zone event looks again, in list order";
    // Hiding the zone is noticed on the next step, unlike the unlock above, which is checked
    // without one.
    costly->gameObject().SetActive(false);
    world.Step(kDt);
    EXPECT_EQ(hint->Target(), cheap) << "a zone hidden under the arrow gives way to the next";

    // With no money, the zone at 50 that was unlocked earlier fails as well, and the costly one is
    // still hidden. Locking the current target triggers the new search that finds nothing.
    wallet.balance = 0;
    cheap->Lock();
    EXPECT_FALSE(hint->Enabled()) << "nothing affordable";
    EXPECT_FALSE(hint->arrow->Shown());
}

// Seen from the owner at the origin the sections lie 9, 4 and 4 away. The far one stands first in
// the stage's list, so picking nearA shows that distance goes before order, and order only settles
// the tie.
TEST_F(PlayerHints, BuildingHintFollowsTheNearestUnbuiltSectionOfTheHintedStage) {
    auto& bus = container.Resolve<engine::di::SignalBus>();
    DeclareStageSignals(bus);
    auto* owner = engine::GameObject::Create("buildingHint");
    auto* hint = container.InstantiateComponent<BuildingHint>(*owner);
    hint->arrowView = engine::Ref<HintArrowView>(MakeArrow(owner->transform()));
    PlacedSection far({0, 0, 9}), nearA({4, 0, 0}), nearB({-4, 0, 0});
    auto* stage = engine::GameObject::Create("stage")->AddComponent<Stage>();
    stage->Sections = {&far, &nearA, &nearB};
    world.Step(kDt);

    bus.Fire(HintableStageActivated(stage));
    EXPECT_EQ(hint->Target(), nearA.place) << "equally near sections keep the stage's order";
    nearA.done = true;
    // Stands in for the stage announcing a finished section. The done flag alone tells the hint
    // nothing.
    stage->SectionComplete.Invoke();
    EXPECT_EQ(hint->Target(), nearB.place);
    world.Step(kDt);
    EXPECT_TRUE(hint->arrowView->Shown());

    nearB.done = true;
    far.done = true;
    stage->SectionComplete.Invoke();
    EXPECT_FALSE(hint->Enabled()) << "a built stage has nothing to point at";
    EXPECT_FALSE(hint->arrowView->Shown());

    // Reopening one section gives the hint something to find when the same stage is announced
    // again. It also stays unfinished to the end, so a hint still listening after the deactivation
    // would pick it up and fail the last check.
    far.done = false;
    bus.Fire(HintableStageActivated(stage));
    EXPECT_TRUE(hint->Enabled());
    bus.Fire(HintableStageDeactivated{});
    EXPECT_FALSE(hint->Enabled());
    stage->SectionComplete.Invoke();
    EXPECT_EQ(hint->Target(), nullptr) << "a deactivated stage is no longer followed";
}

// A tutorial step that ends before its own arrow delay is over (the elevator step of a builder already up
// top ends 0.2 s after it opens, its arrow waits 0.3 s): the arrow it took down stays down.
TEST_F(PlayerHints, ATargetRemovedWithinItsDelayIsNeverSet) {
    // Hands back the prepared area whatever template is asked for, so CreateLevel loads no level
    // content.
    struct OneArea : ILevelAreaFactory {
        LevelArea* area = nullptr;
        LevelAreaBase* Create(const engine::TemplateRef&, engine::Transform*) override { return area; }
    } factory;
    factory.area = engine::GameObject::Create("area")->AddComponent<LevelArea>();
    // The setup is given no hint directly. It has to reach the one on this player through the
    // provider, the host and the host's level area.
    factory.area->Player = engine::Ref(player);
    auto* hint = player->gameObject().AddComponent<UniversalHint>();
    hint->arrow = engine::Ref<HintArrowView>(MakeArrow(player->transform()));
    auto* host = engine::GameObject::Create("host")->AddComponent<LevelInstanceParent>();
    host->LevelAreaFactory = &factory;
    host->CreateLevel({"Test", {"Levels/Test"}});
    Provider<LevelInstanceParent> hosts;
    hosts.Registry(host);

    auto* elevator = engine::GameObject::Create("elevator");
    elevator->transform().SetPosition({0, 0, 10});
    auto* setup = engine::GameObject::Create("setup")->AddComponent<HintTargetSetup>();
    setup->LevelParent = &hosts;
    setup->target = engine::Ref(elevator);
    setup->setTargetDelay = 0.3f;

    setup->SetTarget();
    // The counts depend on the frame length: 10 frames must end inside the 0.3 s wait, and the 20
    // after the removal must run past its end. Otherwise the check would pass without the old wait
    // ever coming due.
    Frames(10);
    setup->RemoveTarget();
    Frames(20);
    EXPECT_FALSE(hint->Enabled()) << "the wait begun before the removal sets nothing";
    EXPECT_FALSE(hint->arrow->Shown());

    setup->SetTarget();
    // Here 20 frames alone have to outlast the 0.3 s delay.
    Frames(20);
    EXPECT_EQ(hint->Target(), elevator) << "a target set again after its delay points the arrow";
    EXPECT_TRUE(hint->arrow->Shown());
}

}  // namespace
