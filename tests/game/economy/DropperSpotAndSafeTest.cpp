/*
 * Checks two reward objects on the shipped pick-up pool: a spot that offers a new pick-up after a
 * cooldown, and a safe that opens once and leaves its money behind. An observable beside the spot
 * turns the first take into task events and a signal, and its saved state keeps later loads quiet.
 * The safe is opened through its collision trigger, marks itself used, asks for a save and then
 * disappears. The fixture builds both objects inactive, and tests move time with Step.
 */
#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "game/animations/ScaleAnimation.h"
#include "game/rewards/droppers/CollectableDropper.h"
#include "game/rewards/droppers/CollectableDropperObservable.h"
#include "game/rewards/droppers/Safe.h"
#include "game/rewards/droppers/SafeAnimation.h"
#include "game/rewards/droppers/SafeUnlocker.h"
#include "game/economy/piles/CollectableStack.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "tests/game/economy/PickupsFixture.h"

#include <string>
#include <vector>

namespace economytest {

using game::DropType;

// The shipped pick-up pool, timers, and a bus that counts save requests and first takes.
class DropperSpotAndSafeTest : public PickupsFixture {
protected:
    DropperSpotAndSafeTest() {
        engine::di::InstallSignalBus(container);
        bus().DeclareSignal<game::LevelSaveableUpdated>();
        bus().DeclareSignal<game::CollectedFromCollectableDropper>();
        StartContainer();
        connections += bus().Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        connections += bus().Subscribe<game::CollectedFromCollectableDropper>(
            [this](game::CollectedFromCollectableDropper& s) { firstTakes.push_back(s.CollectableDropper); });
    }
    engine::di::SignalBus& bus() { return container.Resolve<engine::di::SignalBus>(); }
    // Advances the world and the timers by the same frames, so cooldowns and animations share one
    // clock. The added 0.5 rounds to the nearest whole number of frames, so a quotient just under
    // a whole number loses no frame.
    void Step(float seconds) {
        const int n = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < n; ++i) {
            world.Step(kDt);
            timers.Tick(kDt, kDt);
        }
    }

    // The object is inactive until the fields, saved state and listeners are in place, so a drop
    // made on start already meets them. The observable member points to the latest spot, so read
    // it before making another.
    game::CollectableDropper* MakeSpot(float cooldown, bool dropOnStart, bool used = false) {
        auto* go = engine::GameObject::Create("Spot");
        go->SetActive(false);
        go->transform().SetPosition({2, 0.5f, 0});
        auto* scale = go->AddComponent<game::ScaleAnimation>();
        scale->scaleDuration = 0.1f;
        auto* spot = container.InstantiateComponent<game::CollectableDropper>(*go);
        spot->cooldown = cooldown;
        spot->dropOnStart = dropOnStart;
        spot->dropType = DropType::Money;
        spot->scaleAnimation = scale;
        observable = container.InstantiateComponent<game::CollectableDropperObservable>(*go);
        observable->collectableDropper = spot;
        if (used) {
            game::CollectableDropperState state;
            state.Used = true;
            observable->Deserialize(state);
        }
        connections += observable->FinishTask.Subscribe([this] { events.push_back("finish"); });
        connections += observable->FirstUse.AddListener([this] { events.push_back("first use"); });
        connections += observable->ExecuteTask.Subscribe([this] { events.push_back("execute"); });
        go->SetActive(true);
        return spot;
    }

    // A safe whose body hops and whose money lies beside it, not under it.
    game::Safe* MakeSafe() {
        auto* go = engine::GameObject::Create("Safe");
        go->SetActive(false);
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        trigger = go->AddComponent<game::SafeUnlockerCollisionTrigger>();
        auto* body = engine::GameObject::Create("Body", &go->transform());
        auto* animation = body->AddComponent<game::SafeAnimation>();
        animation->jumpDuration = 0.3f;
        animation->safeRotationDuration = 0.3f;
        animation->door = engine::GameObject::Create("Door", &body->transform());
        animation->doorRotationDuration = 0.2f;
        animation->scaleDownDuration = 0.2f;
        auto* money = engine::GameObject::Create("SafeMoney");
        stack = container.InstantiateComponent<game::CollectableStack>(*money);
        stack->rows = 2;
        stack->columns = 2;
        auto* safe = container.InstantiateComponent<game::Safe>(*go);
        safe->SetId("Safe_0c9b8a7d-6e5f-4a3b-9c2d-1e0f9a8b7c6d");
        safe->collectableStack = stack;
        connections += safe->OnOpen.AddListener([this] { ++opened; });
        return safe;
    }

    game::TimerDispatcher timers;
    engine::Connections connections;
    game::CollectableDropperObservable* observable = nullptr;
    game::SafeUnlockerCollisionTrigger* trigger = nullptr;
    game::CollectableStack* stack = nullptr;
    std::vector<std::string> events;
    std::vector<game::CollectableDropper*> firstTakes;
    int saves = 0;
    int opened = 0;
};

TEST_F(DropperSpotAndSafeTest, ASpotShowsAPickUpACooldownAfterTheStartAndAfterEachTake) {
    auto* spot = MakeSpot(2, false);
    Step(1.9f);
    EXPECT_EQ(spot->Current(), nullptr);
    Step(0.2f);
    game::Collectable* item = spot->Current();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->DropSource(), game::EDropSource::CollectableDropper);
    EXPECT_EQ(item->Count(), 1);
    Step(0.3f);
    // Ready to be taken, and floating where it was put.
    EXPECT_TRUE(item->ColliderOf()->enabled());
    EXPECT_TRUE(item->ColliderOf()->isTrigger());
    EXPECT_FALSE(item->Body()->useGravity());
    EXPECT_NEAR(item->transform().position().y, 0.5f, 1e-3f);

    // The looping timer finds the spot taken and leaves it.
    Step(2.0f);
    EXPECT_EQ(spot->Current(), item);
    item->Collect();
    EXPECT_EQ(spot->Current(), nullptr);
    // About 4.4 seconds have passed since the start. A loop still counting from the start would
    // fill the spot at 6, just 1.6 seconds after the take. The spot is still empty after 1.9, so
    // the take restarts the cooldown.
    Step(1.9f);
    EXPECT_EQ(spot->Current(), nullptr);
    Step(0.2f);
    EXPECT_NE(spot->Current(), nullptr);
}

TEST_F(DropperSpotAndSafeTest, OnlyTheFirstTakeEverIsReported) {
    auto* spot = MakeSpot(1, true);
    Step(0.3f);
    ASSERT_NE(spot->Current(), nullptr);
    spot->Current()->Collect();
    // The list is compared in order: the finished task is announced before the first use, and the
    // execution comes after both.
    EXPECT_EQ(events, (std::vector<std::string>{"finish", "first use", "execute"}));
    EXPECT_EQ(firstTakes, std::vector<game::CollectableDropper*>{spot});
    EXPECT_TRUE(observable->Serialize().Used);
    Step(1.3f);
    ASSERT_NE(spot->Current(), nullptr);
    spot->Current()->Collect();
    EXPECT_EQ(firstTakes.size(), 1u);
    EXPECT_EQ(events.size(), 3u);

    // A level loaded again after the first take stays quiet.
    events.clear();
    firstTakes.clear();
    auto* again = MakeSpot(1, true, true);
    Step(0.3f);
    ASSERT_NE(again->Current(), nullptr);
    again->Current()->Collect();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(firstTakes.empty());
}

TEST_F(DropperSpotAndSafeTest, TheFirstUnlockerOpensTheSafeForGoodAndItsMoneyStaysBehind) {
    auto* safe = MakeSafe();
    // This reference turns false once the safe is destroyed, which the raw pointer could not show.
    engine::Ref<game::Safe> ref(safe);
    safe->gameObject().SetActive(true);
    Step(0.04f);
    auto* player = engine::GameObject::Create("Player")->AddComponent<game::SafeUnlocker>();
    // Entering twice must open and save once, so the safe has to count as used from the first
    // entry and not from the end of its animation.
    trigger->OnEnter.Invoke(*player);
    trigger->OnEnter.Invoke(*player);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(safe->Serialize().SafeUsed);
    // The animation times set in MakeSafe add up to 1 second, so the safe is gone by now.
    Step(2.0f);
    EXPECT_FALSE(ref);
    ASSERT_EQ(stack->Collectables().size(), 4u);
    // The money lies on an object of its own and not below the safe, so the four pick-ups outlive
    // it.
    for (auto& item : stack->Collectables()) EXPECT_TRUE(item);

    // Applied from the level state, a used safe is gone at once.
    auto* reloaded = MakeSafe();
    game::SafeState state;
    state.SafeUsed = true;
    reloaded->Deserialize(state);
    EXPECT_FALSE(reloaded->gameObject().activeSelf());
    EXPECT_TRUE(reloaded->Serialize().SafeUsed);
}

}  // namespace economytest
