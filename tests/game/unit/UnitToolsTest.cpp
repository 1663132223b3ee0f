/*
 * Runs the unit's tools against small sites built in code: fishing at a pier, mowing a garden,
 * swimming in a pool, pushing, and outlines that depend on busy hands. A shared fixture supplies
 * the unit, an animator, a three-slot stack and a pad that counts returned products; each site is
 * wired while inactive and then switched on. The unit is moved into a trigger sphere, frames are
 * stepped so that physics reports the contact, and the test reads layer weights, instruments and
 * recorded events. Frame counts stand for time against limits of one second.
 */
#include "UnitFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Outline.h"
#include "game/activities/fishing/FishingZone.h"
#include "game/activities/garden/GardenBush.h"
#include "game/activities/garden/GardenBushZone.h"
#include "game/activities/pool/SwimmingPoolTrigger.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/unit/stack/IProductStack.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"
#include "game/abilities/tools/OutlineEnabler.h"
#include "game/abilities/tools/UnitFishing.h"
#include "game/abilities/tools/UnitLawnMower.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/abilities/tools/UnitSwimming.h"

#include <string>
#include <vector>

namespace unittest {
namespace {

using engine::Vector3;
using game::ProductTypeEnum;

// Counts the products handed back to it, so two lemonades taken from the unit's hands show up as
// 2.
struct Pad : engine::Component, game::IProductStack {
    int returned = 0;
    void AddProductToStack() override { ++returned; }
};

// A walking unit with a carried stack of three slots and an animator of nine resting layers that knows
// the tools' parameters.
class UnitToolsTest : public UnitFixture {
protected:
    // The order matters: MakeUnit sets unit, to which the animator, the stack and its slots are
    // then attached. The layers run from 0 to 8, so the fishing tests can read layer 8.
    void SetUp() override {
        Ground();
        MakeUnit({0, 1, 0});
        engine::Json layers = engine::Json::array();
        for (int l = 0; l < 9; ++l) layers.push_back({{"name", "L" + std::to_string(l)}, {"states", {{{"name", "Rest"}}}}});
        engine::Json parameters = {{{"name", "Fishing"}, {"type", "Trigger"}},
                                   {{"name", "FishingMotion"}, {"type", "Float"}},
                                   {{"name", "SwimIdle"}, {"type", "Trigger"}},
                                   {{"name", "SwimMove"}, {"type", "Trigger"}}};
        animator = unit->AddComponent<engine::Animator>();
        // No layer has a transition, so nothing in this controller uses up a trigger: once set, it
        // stays readable until code resets it.
        animator->SetController(engine::ParseAnimatorController({{"layers", layers}, {"parameters", parameters}}, "tools"));
        stack = unit->AddComponent<game::UnitStackHolder>();
        for (int s = 0; s < 3; ++s) {
            auto* slot = engine::GameObject::Create("slot", &unit->transform())->AddComponent<game::StackProduct>();
            slot->unitStackHolder = stack;
            slot->gameObject().SetActive(false);
            stack->StackObject.emplace_back(slot);
        }
        pad = engine::GameObject::Create("pad")->AddComponent<Pad>();
    }
    // Returns the object inactive with its trigger sphere ready. The caller adds components and
    // fills in their fields, then activates it, so that they wake with their references already in
    // place.
    engine::GameObject* Site(const std::string& name, Vector3 at, float radius) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* trigger = go->AddComponent<engine::SphereCollider>();
        trigger->SetRadius(radius);
        trigger->SetIsTrigger(true);
        return go;
    }
    // Writes the transform directly, without UnitTeleportation. The two frames give physics time
    // to report the trigger left or entered, and they also add 0.04 s to running timers.
    void Teleport(Vector3 to) {
        unit->transform().SetPosition(to);
        Frames(2);
    }
    float Weight(int layer) const { return animator->GetLayerWeight(layer); }

    engine::Animator* animator = nullptr;
    game::UnitStackHolder* stack = nullptr;
    Pad* pad = nullptr;
    engine::Connections c;
};

class FishingTest : public UnitToolsTest {
protected:
    void SetUp() override {
        UnitToolsTest::SetUp();
        rod = engine::GameObject::Create("rod", &unit->transform());
        rod->SetActive(false);
        auto* fishingObject = engine::GameObject::Create("fishing", &unit->transform());
        fishing = unit->AddComponent<game::UnitFishing>();
        fishing->fishingInstrument = rod;
        fishing->unitStack = stack;
        (void)fishingObject;
        facing = unit->AddComponent<game::RotationToFishing>();
        auto* animation = unit->AddComponent<game::UnitFishingAnimation>();
        animation->animator = animator;
        // Switched off and on again once animator is set, so that its enabling runs with the
        // reference in place.
        animation->SetEnabled(false);
        animation->SetEnabled(true);

        // The sphere spans x from 8 to 12, so a unit at the origin or at x = -10 is outside it.
        auto* spot = Site("pier", {10, 1, 0}, 2);
        fishPad = engine::GameObject::Create("fishPad")->AddComponent<game::ProductStack>();
        // Two places, so the second fish fills the pad.
        for (int i = 0; i < 2; ++i) fishPad->stackobject.emplace_back(engine::GameObject::Create("fish", &fishPad->transform()));
        station = spot->AddComponent<game::ProductionStation>();
        station->productType = ProductTypeEnum::Fish;
        station->prepareTimeLimit = 1;
        station->addToProductStack = true;
        station->productStack = fishPad;
        // Station, zone and trigger share the spot's object, so switching off the station's object
        // takes all three out of play.
        zone = spot->AddComponent<game::FishingZone>();
        zone->productionStation = station;
        zone->productStack = fishPad;
        spot->SetActive(true);
        c += fishing->OnCatch.Subscribe([this] { ++catches; });
        c += fishing->OnFinishedCatch.Subscribe([this] { ++finished; });
        c += fishing->OnStartFishing.Subscribe([this](game::IFishingZone&) { events.push_back("start"); });
        c += fishing->OnStopFishing.Subscribe([this] { events.push_back("stop"); });
        Frames(1);
    }
    // True when three signs agree: the zone has the unit, the rod is shown and layer 8 has full
    // weight. One failing sign is enough for false, so a test that cares about the weight itself
    // checks it separately.
    bool Fishing() const { return fishing->InZone() && rod->activeSelf() && Weight(8) == 1; }

    engine::GameObject* rod = nullptr;
    game::UnitFishing* fishing = nullptr;
    game::RotationToFishing* facing = nullptr;
    game::ProductStack* fishPad = nullptr;
    game::ProductionStation* station = nullptr;
    game::FishingZone* zone = nullptr;
    int catches = 0, finished = 0;
    std::vector<std::string> events;
};

TEST_F(FishingTest, FishingRunsFromEnteringThePierUntilTheFishPadIsFull) {
    stack->Add(ProductTypeEnum::Lemonade, pad);
    stack->Add(ProductTypeEnum::Lemonade, pad);
    Teleport({10, 1, 0});
    EXPECT_EQ(pad->returned, 2) << "the lemonades go back to their pad";
    EXPECT_TRUE(Fishing());
    EXPECT_TRUE(fishing->IsFishing());
    EXPECT_EQ(zone->GetUnit(), fishing);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_TRUE(facing->ReadyToRotate());
    EXPECT_EQ(facing->GetRotatePoint(), Vector3(10, 1, 0)) << "faces the spot";

    // Past three quarters of the catch the rod bites every frame, yet the trigger is set once.
    Frames(42);
    // Counting the teleport's two frames, at most 0.88 s of the one-second catch have passed:
    // beyond three quarters, where the bites begin, but short of the end. The ten frames further
    // down carry it past one second.
    EXPECT_GT(catches, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(animator->GetTrigger("Fishing"));
    EXPECT_GT(animator->GetFloat("FishingMotion"), 0.1f) << "follows the station's progress";
    Frames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(animator->GetTrigger("Fishing")) << "reset when the fish is caught";
    EXPECT_EQ(fishPad->CurrentCount(), 1);

    // The second fish fills the pad: the spot sends the unit away and switches its station off.
    Frames(60);
    EXPECT_TRUE(fishPad->Full());
    EXPECT_FALSE(Fishing());
    EXPECT_EQ(Weight(8), 0);
    EXPECT_FALSE(station->gameObject().activeSelf());
    EXPECT_EQ(zone->GetUnit(), nullptr);
    EXPECT_FALSE(facing->ReadyToRotate());

    // Taking a fish away switches the station back on around the unit, which fishes again.
    fishPad->DecreaseProductFromStack();
    // The reactivated trigger finds the unit already inside it, so the unit need not walk out and
    // back in.
    Frames(2);
    EXPECT_TRUE(Fishing());
    Teleport({-10, 1, 0});
    EXPECT_FALSE(Fishing());
    EXPECT_EQ(events.back(), "stop");
}

TEST_F(FishingTest, AFullPadOrAStationServingAnotherUnitLeavesTheUnitIdle) {
    // Filled by hand, with no unit at the pier, so the arrival below meets a pad that is full from
    // the start instead of one that fills while fishing.
    fishPad->AddProductToStack();
    fishPad->AddProductToStack();
    Frames(1);
    station->gameObject().SetActive(true);  // the pad is full, but the station object is back on
    stack->Add(ProductTypeEnum::Lemonade, pad);
    Teleport({10, 1, 0});
    EXPECT_EQ(pad->returned, 1) << "the hands are emptied before the full pad turns the unit away";
    EXPECT_FALSE(Fishing());
    EXPECT_TRUE(events.empty());
    Teleport({-10, 1, 0});

    fishPad->DecreaseProductFromStack();
    fishPad->DecreaseProductFromStack();
    // It has no UnitFishing; a controller and a stack holder are enough for it to occupy the
    // station first.
    auto* other = engine::GameObject::Create("other");
    other->transform().SetPosition({10, 1, 0});
    other->AddComponent<engine::CharacterController>();
    other->AddComponent<game::UnitStackHolder>();
    Frames(2);
    ASSERT_TRUE(station->Occupied());
    events.clear();
    Teleport({10, 1, 0});
    EXPECT_FALSE(Fishing()) << "the station serves the other unit";
    EXPECT_TRUE(events.empty());
}

TEST_F(UnitToolsTest, AMowerCutsOldBushesOnlyWithFreeHands) {
    auto* tool = engine::GameObject::Create("mower", &unit->transform());
    tool->SetActive(false);
    auto* mower = unit->AddComponent<game::UnitLawnMower>();
    mower->animator = animator;
    mower->lawnMowerInstrument = tool;
    mower->unitStackHolder = stack;
    // The saw's blade is part of the mower and reaches a little ahead of the unit.
    auto* blade = engine::GameObject::Create("saw", &tool->transform());
    // The radius of 1.5 plus the bush's 0.3 covers the near bush, which stands 0.5 away. The
    // kinematic body follows its parent instead of falling, and as a child of the mower the blade
    // is active just while the mower is shown.
    auto* bladeTrigger = blade->AddComponent<engine::SphereCollider>();
    bladeTrigger->SetRadius(1.5f);
    bladeTrigger->SetIsTrigger(true);
    blade->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* saw = blade->AddComponent<game::LawnMowerSaw>();
    int cuts = 0;
    c += saw->OnCut.Subscribe([&] { ++cuts; });

    auto* garden = Site("garden", {20, 1, 0}, 3);
    auto* gardenZone = garden->AddComponent<game::GardenBushZone>();
    std::vector<game::GardenBush*> bushes;
    // The first bush stands within the blade's reach. The one at z = -40 is listed by the zone but
    // is out of reach, so it affects whether the garden has old bushes without being cut.
    for (float z : {0.5f, -40.0f}) {
        auto* b = engine::GameObject::Create("bush");
        b->transform().SetPosition({20, 1, z});
        b->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* bush = b->AddComponent<game::GardenBush>();
        // Progress has to exceed the limit: with 3, the first three steps leave the bush standing
        // and the fourth cuts it.
        bush->cutProgressLimit = 3;
        bush->expirationTime = 1;
        bushes.push_back(bush);
        gardenZone->gardenBushes.emplace_back(bush);
    }
    garden->SetActive(true);
    Frames(1);
    bushes[1]->SetBushState(game::GardenBushStateEnum::New);
    std::vector<game::IGardenBush*> started;
    c += mower->OnStartCut.Subscribe([&](game::IGardenBush& b) { started.push_back(&b); });

    stack->Add(ProductTypeEnum::Lemonade, pad);
    Teleport({20, 1, 0});
    EXPECT_FALSE(mower->Cutting()) << "busy hands";
    bushes[1]->SetBushState(game::GardenBushStateEnum::Old);
    EXPECT_FALSE(mower->Cutting()) << "an unregistered mower is not called when a bush turns old";
    Teleport({-20, 1, 0});
    stack->DecreaseAll();
    // The far bush must be new again, or the mower would still have an old bush after cutting the
    // near one. Its 1 s expiration is far longer than the six frames, 0.12 s, until that is
    // checked.
    bushes[1]->SetBushState(game::GardenBushStateEnum::New);

    // Free hands: the first old bush is cut within four physics steps of the blade touching it.
    Teleport({20, 1, 0});
    EXPECT_TRUE(mower->Cutting());
    EXPECT_EQ(started, std::vector<game::IGardenBush*>{bushes[0]});
    EXPECT_EQ(Weight(game::UnitLawnMower::kMowingLayer), 1);
    EXPECT_TRUE(tool->activeSelf());
    EXPECT_EQ(cuts, 0);
    Frames(4);
    EXPECT_EQ(cuts, 1) << "a limit of 3 is passed on the fourth step";
    EXPECT_EQ(bushes[0]->currentState, game::GardenBushStateEnum::New);
    EXPECT_FALSE(mower->Cutting()) << "no old bush left";
    EXPECT_EQ(Weight(game::UnitLawnMower::kMowingLayer), 0);
    EXPECT_FALSE(tool->activeSelf());

    // A bush growing old again while the unit stays calls the mower back.
    Frames(55);
    // 55 frames are 1.1 s, just past the 1 s expiration, so the mower has been called back and is
    // seen still at work.
    EXPECT_TRUE(mower->Cutting());
    Teleport({-20, 1, 0});
    EXPECT_FALSE(mower->Cutting());
    EXPECT_EQ(gardenZone->GetMower(), nullptr);

    // A zone switched off sends its mower home.
    Teleport({20, 1, 0});
    ASSERT_EQ(gardenZone->GetMower(), mower);
    // No frame is stepped after this, so the zone has to release its mower while it is being
    // switched off.
    garden->SetActive(false);
    EXPECT_EQ(gardenZone->GetMower(), nullptr);
    EXPECT_FALSE(mower->Cutting());
}

TEST_F(UnitToolsTest, ASwimmerSwitchesStrokesBySpeedInsideThePoolOnly) {
    auto* swimming = unit->AddComponent<game::UnitSwimming>();
    swimming->animator = animator;
    auto* pool = Site("pool", {0, 1, 30}, 8);
    pool->AddComponent<game::SwimmingPoolTrigger>();
    pool->SetActive(true);
    auto* movement = unit->GetComponent<game::UnitMovement>();

    // Speed alone must not start a stroke: the pool's sphere begins at z = 22, far from the unit
    // walking along x.
    movement->SetMovementDirection({1, 0, 0});
    Frames(20);
    EXPECT_EQ(swimming->State(), game::UnitSwimming::SwimState::None) << "fast, but on land";
    EXPECT_FALSE(animator->GetTrigger("SwimMove"));
    movement->SetMovementDirection({0, 0, 0});
    // Lets the smoothed velocity die out, so that the unit enters the pool at rest and idles.
    Frames(30);
    Teleport({0, 1, 30});
    EXPECT_EQ(swimming->State(), game::UnitSwimming::SwimState::Idle);
    EXPECT_EQ(Weight(game::UnitSwimming::swimmingLayerNumber), 1);
    EXPECT_FALSE(animator->GetTrigger("SwimMove"));

    movement->SetMovementDirection({1, 0, 0});
    // At 4 units per second the 30 frames of moving and stopping cover at most 2.4 units, so the
    // unit stays inside the radius of 8.
    Frames(10);
    EXPECT_EQ(swimming->State(), game::UnitSwimming::SwimState::Move);
    EXPECT_TRUE(animator->GetTrigger("SwimMove"));
    movement->SetMovementDirection({0, 0, 0});
    Frames(20);
    EXPECT_EQ(swimming->State(), game::UnitSwimming::SwimState::Idle);
    EXPECT_TRUE(animator->GetTrigger("SwimIdle"));

    Teleport({0, 1, -30});
    EXPECT_EQ(swimming->State(), game::UnitSwimming::SwimState::None);
    EXPECT_EQ(Weight(game::UnitSwimming::swimmingLayerNumber), 0);
}

TEST_F(UnitToolsTest, APusherTellsCodeThenContentWhenItStartsAndStops) {
    auto* pusher = unit->AddComponent<game::UnitPusher>();
    std::vector<std::string> order;
    // The sign records what Pushing() returns inside the callback, so the expected order also pins
    // that the state changes before the first listener is told.
    c += pusher->OnStartPushing.Subscribe([&] { order.push_back(pusher->Pushing() ? "start+" : "start-"); });
    c += pusher->OnStarPushingEvent.AddListener([&] { order.push_back("startEvent"); });
    c += pusher->OnStopPushing.Subscribe([&] { order.push_back(pusher->Pushing() ? "stop+" : "stop-"); });
    c += pusher->OnStopPushingEvent.AddListener([&] { order.push_back("stopEvent"); });
    pusher->StartPushing();
    pusher->StopPushing();
    EXPECT_EQ(order, (std::vector<std::string>{"start+", "startEvent", "stop-", "stopEvent"}));
    EXPECT_EQ(pusher->GetUnitMovement(), unit->GetComponent<game::UnitMovement>());
}

TEST_F(UnitToolsTest, OutlinesAreOffWhileTheHandsAreBusy) {
    auto* spreader = unit->AddComponent<game::MultiHoldablesSpreader>();
    std::vector<game::Holder*> hands;
    for (int i = 0; i < 2; ++i) {
        hands.push_back(engine::GameObject::Create("hand", &unit->transform())->AddComponent<game::Holder>());
        spreader->Holders.emplace_back(hands.back());
    }
    auto* outline = unit->AddComponent<engine::Outline>();
    auto* enabler = engine::GameObject::Create("outlines")->AddComponent<game::OutlineEnabler>();
    enabler->outlines.emplace_back(outline);
    enabler->unitStackHolder = stack;
    enabler->holdablesSpreader = spreader;
    // Re-enabled after its fields are filled, so that it starts listening to this stack and these
    // holders.
    enabler->SetEnabled(false);
    enabler->SetEnabled(true);

    // No frame is stepped in this test, so the outline has to change within the calls themselves.
    stack->Add(ProductTypeEnum::Lemonade, pad);
    EXPECT_FALSE(outline->enabled());
    stack->DecreaseAll();
    EXPECT_TRUE(outline->enabled());

    auto* a = engine::GameObject::Create("a")->AddComponent<game::Holdable>();
    auto* b = engine::GameObject::Create("b")->AddComponent<game::Holdable>();
    hands[0]->Take(*a);
    hands[1]->Take(*b);
    EXPECT_FALSE(outline->enabled());
    hands[0]->DropHoldable();
    EXPECT_TRUE(outline->enabled()) << "any finished hold shows them again, even with the other hand full";

    // The outline is on at this point, so filling the stack and the free hand afterwards must
    // leave it on.
    enabler->SetEnabled(false);
    stack->Add(ProductTypeEnum::Lemonade, pad);
    hands[0]->Take(*a);
    EXPECT_TRUE(outline->enabled()) << "switched off: no longer listening";
}

}  // namespace
}  // namespace unittest
