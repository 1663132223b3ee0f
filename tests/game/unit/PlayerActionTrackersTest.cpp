/*
 * Checks how the things the player holds and the tools the player uses turn into bus signals and
 * animator poses. The fixture builds a player with two hands, installs the module that declares
 * the signals and notes a short name for each one it hears. A test then takes, drops or triggers
 * something and reads the notes, which are emptied by each reading; poses are read from the
 * animator's parameters. Most events are raised by direct calls, so the results are expected at
 * once, without a world step.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/SphereCollider.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/golf/VacuumCleaner.h"
#include "game/activities/parking/Plug.h"
#include "game/modules/PlayerInstaller.h"
#include "game/residents/activity/ActivityZone.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/unit/player/Player.h"
#include "game/unit/player/PlayerSignals.h"
#include "game/tracking/UnitHoldingAnimations.h"
#include "game/abilities/tools/UnitLawnMower.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/activities/trash/TrashCleanUp.h"
#include "game/tracking/PlayerActivityZoneTracker.h"
#include "game/tracking/PlayerHoldingTrackers.h"
#include "game/tracking/PlayerToolTrackers.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game;

// A player with two hold points, the trackers on them and the poses on the player, listening to the
// signals the player's module declares; and things to carry.
class PlayerActionTrackers : public ::testing::Test {
protected:
    PlayerActionTrackers() {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::di::InstallSignalBus(container);
        bus = &container.Resolve<engine::di::SignalBus>();
        // The signals are declared here, so this has to come before the subscriptions below.
        PlayerInstaller().Install(container);
        Listen<PlayerTakePlugCar>("took plug");
        Listen<PlayerChargedCar>("charged car");
        Listen<PlayerVacuumedBall>("vacuumed ball");
        Listen<PlayerDroppedGarbageBag>("dropped bag");
        Listen<PlayerCollectedSwimmingCircle>("lifted ring");
        Listen<PlayerStarCutBush>("cut bush");
        Listen<PlayerTakeOutTrash>("took trash");

        player = engine::GameObject::Create("Player");
        auto* model = engine::GameObject::Create("Model", &player->transform());
        model->SetActive(false);  // the animator reads its controller as it wakes
        animator = model->AddComponent<engine::Animator>();
        animator->controller = "Animations/Builder/Builder";
        model->SetActive(true);
        // Running over the addresses of the two members lets one loop body create each hand and
        // store it in its own field.
        for (auto** hands : {&left, &right}) {
            auto* point = engine::GameObject::Create(hands == &left ? "Left" : "Right", &player->transform());
            *hands = point->AddComponent<Holder>();
            // Each hand has its own trackers and they report for that hand alone. The garbage
            // tracker further down sits on the player instead, beside the aggregator that knows
            // both hands.
            container.InstantiateComponent<PlayerChargingTracker>(*point);
            container.InstantiateComponent<PlayerVacuumCleaningTracker>(*point);
        }
        // Off while the holder lists are filled in, so that the components added here wake with
        // both hands known. The hands and the model are children and go off and on with it.
        player->SetActive(false);
        auto* spreader = player->AddComponent<MultiHoldablesSpreader>();
        spreader->Holders = {engine::Ref(left), engine::Ref(right)};
        auto* aggregator = player->AddComponent<HoldersInfoAggregator>();
        aggregator->holders = {engine::Ref(left), engine::Ref(right)};
        container.InstantiateComponent<PlayerGarbageTracker>(*player);
        // The poses need nothing from the container, so they are added directly, unlike the
        // trackers.
        player->AddComponent<UnitGarbageMovementAnimation>();
        player->AddComponent<UnitPlugCarryingAnimation>();
        player->AddComponent<UnitVacuumCleaningAnimation>();
        player->SetActive(true);
        world.Step(0.02f);
    }
    template <class S>
    void Listen(std::string name) {
        // The handler takes no argument: it notes that the signal was fired, not what it carried.
        listening += bus->Subscribe<S>([this, name] { heard.push_back(name); });
    }
    // Makes something to carry. The kind sits on a child and not beside the Holdable, so a tracker
    // has to search below the held object to recognize it. Without a kind the result is a plain
    // object that no tracker should report.
    template <class Kind = void>
    Holdable* Thing(const char* name) {
        auto* go = engine::GameObject::Create(name);
        auto* holdable = go->AddComponent<Holdable>();
        // Decided at compile time, because void cannot be added as a component.
        if constexpr (!std::is_void_v<Kind>) engine::GameObject::Create("Part", &go->transform())->AddComponent<Kind>();
        return holdable;
    }
    // Returns the notes and empties them, so each expectation covers only what happened since the
    // last call.
    std::vector<std::string> Heard() {
        auto h = heard;
        heard.clear();
        return h;
    }

    engine::World world;
    engine::di::Container container;
    engine::di::SignalBus* bus = nullptr;
    // Declared after the container that holds the bus, so the subscriptions are destroyed before
    // it.
    engine::Connections listening;
    std::vector<std::string> heard;
    engine::GameObject* player = nullptr;
    engine::Animator* animator = nullptr;
    Holder* left = nullptr;
    Holder* right = nullptr;
};

// Taking a plug and letting it go at a car are told; anything else the hands hold is not.
TEST_F(PlayerActionTrackers, PlugsAreToldWhenTakenAndWhenLetGoAndCarriedInThePose) {
    Holdable* plug = Thing<Plug>("Plug");
    Holdable* crate = Thing("Crate");
    left->Take(*crate);
    EXPECT_TRUE(Heard().empty());
    right->Take(*plug);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"took plug"}));
    EXPECT_TRUE(animator->GetBool("CarryPlug"));
    left->DropHoldable();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(animator->GetBool("CarryPlug")) << "putting down something else leaves the pose";
    // No car is in the scene: the plug leaving the hand is what raises the signal and ends the
    // pose.
    right->ReturnHoldable();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"charged car"}));
    EXPECT_FALSE(animator->GetBool("CarryPlug"));
}

// Only a cleaner in the player's own hands counts its balls, and only while it is held.
TEST_F(PlayerActionTrackers, BallsCountOnlyForTheCleanerInThePlayersHands) {
    Holdable* cleaner = Thing<VacuumCleaner>("Cleaner");
    auto* nozzle = cleaner->gameObject().GetComponentInChildren<VacuumCleaner>();
    auto* lying = Thing<VacuumCleaner>("Other")->gameObject().GetComponentInChildren<VacuumCleaner>();
    nozzle->VacuumedBall.Invoke();
    lying->VacuumedBall.Invoke();
    EXPECT_TRUE(Heard().empty()) << "not held";

    left->Take(*cleaner);
    EXPECT_TRUE(animator->GetBool("CarryCleaner"));
    nozzle->VacuumedBall.Invoke();
    nozzle->VacuumedBall.Invoke();
    lying->VacuumedBall.Invoke();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"vacuumed ball", "vacuumed ball"}));

    // The left hand's tracker has to stop listening when the cleaner leaves it; otherwise both
    // trackers would report the next ball and it would be heard twice.
    right->Take(*cleaner);  // passed from one hand to the other
    nozzle->VacuumedBall.Invoke();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"vacuumed ball"})) << "counted once, by the hand holding it";
    right->DropHoldable();
    // The same nozzle as before, now held by nobody: its tracker must have let go of it together
    // with the hand.
    nozzle->VacuumedBall.Invoke();
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(animator->GetBool("CarryCleaner"));
}

// Every bag let go of is told; the heavy walk lasts while any bag is still carried.
TEST_F(PlayerActionTrackers, GarbageBagsLetGoAreToldAndTheHeavyWalkLastsWhileOneIsCarried) {
    Holdable* first = Thing<GarbageBag>("Bag1");
    Holdable* second = Thing<GarbageBag>("Bag2");
    EXPECT_FLOAT_EQ(animator->GetFloat("HeavyLoad"), 0);
    left->Take(*first);
    right->Take(*second);
    // The value is a switch and not a count: two bags give 1, just as one does.
    EXPECT_FLOAT_EQ(animator->GetFloat("HeavyLoad"), 1);
    left->DropHoldable();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"dropped bag"}));
    EXPECT_FLOAT_EQ(animator->GetFloat("HeavyLoad"), 1) << "one bag is still carried";
    // Returning a bag counts as letting it go, just like dropping it.
    right->ReturnHoldable();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"dropped bag"}));
    EXPECT_FLOAT_EQ(animator->GetFloat("HeavyLoad"), 0);

    // Anything that is not a bag leaves the signal silent, even when dropped by the same hand.
    left->Take(*Thing("Crate"));
    left->DropHoldable();
    EXPECT_TRUE(Heard().empty());
}

// Every piece of litter the player's catcher takes is told, a piece refused with full hands is not.
TEST_F(PlayerActionTrackers, EachPieceOfLitterTheCatcherTakesIsTold) {
    auto* reach = engine::GameObject::Create("TrashReach", &player->transform());
    // Kept off until the catcher has its spreader and the tracker is beside it, so that both wake
    // fully wired.
    reach->SetActive(false);
    auto* catcher = reach->AddComponent<TrashCatcher>();
    catcher->holdablesSpreader = engine::Ref(player->GetComponent<MultiHoldablesSpreader>());
    // Two pieces come to 0.4, and the player is expected to take both.
    catcher->trashWeight = 0.2f;
    container.InstantiateComponent<PlayerTrashTracker>(*reach);
    reach->SetActive(true);
    // Returns the collider, as that is what the trigger callback receives. The test calls the
    // callback directly, so no physics step is needed.
    auto piece = [] {
        auto* go = engine::GameObject::Create("Piece");
        go->AddComponent<TrashObject>();
        return go->AddComponent<engine::SphereCollider>();
    };
    catcher->OnTriggerEnter(*piece());
    catcher->OnTriggerEnter(*piece());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"took trash", "took trash"}));
}

// The tools' own moments: a ring lifted, a cut into a bush, and the pushing pose.
TEST_F(PlayerActionTrackers, TheToolsTellLiftsAndCutsAndThePusherDrivesItsPose) {
    auto* tools = engine::GameObject::Create("Tools", &player->transform());
    tools->SetActive(false);
    auto* lifter = tools->AddComponent<SwimmingCirclesLifter>();
    auto* saw = tools->AddComponent<LawnMowerSaw>();
    auto* pusher = tools->AddComponent<UnitPusher>();
    container.InstantiateComponent<PlayerCollectedSwimmingCircleTracker>(*tools);
    container.InstantiateComponent<PlayerMowingTracker>(*tools);
    auto* pushing = tools->AddComponent<UnitPushingAnimation>();
    // The animator is on the model, which lies beside Tools and not below it, so the pose is given
    // it by hand.
    pushing->animator = animator;
    tools->SetActive(true);

    lifter->Lift();
    // Raised directly, with no bush in the scene. Two cuts have to give two signals.
    saw->OnCut.Invoke();
    saw->OnCut.Invoke();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"lifted ring", "cut bush", "cut bush"}));
    pusher->StartPushing();
    EXPECT_TRUE(animator->GetBool("Push"));
    pusher->StopPushing();
    EXPECT_FALSE(animator->GetBool("Push"));
    tools->SetActive(false);
    // The method still runs on an inactive object, so this checks that the pose dropped its
    // subscription when it was switched off.
    pusher->StartPushing();
    EXPECT_FALSE(animator->GetBool("Push")) << "a disabled pose listens to nothing";

    auto* figure = engine::GameObject::Create("Figure", &player->transform());
    figure->SetActive(false);
    auto* figureAnimator = figure->AddComponent<engine::Animator>();
    figureAnimator->controller = "Animations/Builder/Builder";
    // Nothing is held here: this pose is expected to set the parameter merely by being active. The
    // figure has an animator of its own, so the player's cannot influence the result.
    figure->AddComponent<UnitDummyVacuumCleaningAnimation>()->animator = figureAnimator;
    figure->SetActive(true);
    world.Step(0.02f);
    EXPECT_TRUE(figureAnimator->GetBool("CarryCleaner"));
}

// An activity zone hears of the player coming in and going out through its trigger, and of no one else.
TEST_F(PlayerActionTrackers, AnActivityZoneHearsThePlayerComeAndGo) {
    // Notes the calls in a list of its own, apart from the fixture's list of signals.
    struct Zone : ActivityZone {
        void OnPlayerEnter(Player&) override { heard.push_back("in"); }
        void OnPlayerExit(Player&) override { heard.push_back("out"); }
        std::vector<std::string> heard;
    };
    auto* zoneObject = engine::GameObject::Create("Pool");
    auto* zone = zoneObject->AddComponent<Zone>();
    auto* trigger = zoneObject->AddComponent<PlayerCollisionTrigger>();
    auto* tracker = zoneObject->AddComponent<PlayerActivityZoneTracker>();
    tracker->playerCollisionTrigger = trigger;
    // The zone object is already active when these fields are set, so the tracker has to be using
    // them by the end of the step below.
    tracker->activityZone = engine::Ref<ActivityZone>(zone);
    auto* body = player->AddComponent<engine::SphereCollider>();
    // What sets the player apart from the resident, who has a collider too but no Player
    // component.
    player->AddComponent<Player>();
    auto* someone = engine::GameObject::Create("Resident")->AddComponent<engine::SphereCollider>();
    world.Step(0.02f);

    // The resident goes in and out around the player's own visit, so a missing filter would add
    // entries and spoil the exact list.
    trigger->OnTriggerEnter(*someone);
    trigger->OnTriggerEnter(*body);
    trigger->OnTriggerExit(*someone);
    trigger->OnTriggerExit(*body);
    EXPECT_EQ(zone->heard, (std::vector<std::string>{"in", "out"}));
}

}  // namespace
