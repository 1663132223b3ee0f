/*
 * Covers the life of a pick-up: spawned from a pool or placed in a level, collected, flown to its
 * collector, credited and put away. Collecting raises an event at once, while the credit callback
 * waits for the animation, and with the game window open also for an icon's flight to the money
 * counter. Money amounts are worked out on reading, from a base count and the booster that matches
 * the drop source. Tests that replace a service bind it before the container starts, then advance
 * time by frames or seconds to reach each stage.
 */
#include "engine/camera/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/economy/pickups/BuildingBoosterCollectable.h"
#include "game/economy/pickups/CollectableAnimations.h"
#include "game/economy/pickups/CollectableIcon.h"
#include "game/economy/pickups/CollectableText.h"
#include "game/economy/pickups/KeyCollectable.h"
#include "game/economy/pickups/MoneyCaseCollectable.h"
#include "game/economy/pickups/MoneyCollectable.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"
#include "tests/game/economy/PickupsFixture.h"

#include <climits>
#include <initializer_list>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace economytest {

using game::DropType;
using game::EDropSource;

// The boost is the initial count times the coefficient, rounded and then added to the current
// count: for 5 with an initial 4 and -0.5 it is -2, giving 3. Results outside the 32-bit range
// stop at its ends, infinity ends at the top and a NaN coefficient adds nothing.
TEST(PickupCountTest, BoostedMoneyCountsRoundHalvesToEvenAndSaturate) {
    struct Case {
        int32_t count, initial;
        float coefficient;
        int32_t expected;
    } cases[] = {
        {10, 10, 0.25f, 12},  // 2.5 rounds to the even 2
        {10, 10, 0.35f, 14},  // 3.5 in single precision, rounds to the even 4
        {1, 3, 0.5f, 3},      // 1.5 rounds to 2
        {7, 7, 0.0f, 7},
        {5, 4, -0.5f, 3},
        {INT_MAX, INT_MAX, 1.0f, INT_MAX},
        {INT_MIN, INT_MAX, -1.0f, INT_MIN},
        {4, 4, std::nanf(""), 4},
        {4, 4, INFINITY, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::BoostedMoneyCount(c.count, c.initial, c.coefficient), c.expected)
            << c.count << " + " << c.coefficient << " x " << c.initial;
}

// The shipped pools: every drop type has a template that makes its own pick-up class, and a refill
// leaves exactly the listed number free.
TEST_F(PickupsFixture, EveryDropTypeHasItsPickupAndRefillsToItsSize) {
    StartContainer();
    const auto& settings = container.Resolve<game::CollectablesPoolSettings>();
    // Brings each pool to its listed size first, so the free counts below can be compared with the
    // settings.
    for (auto* family : container.ResolveAll<game::IUniversalPool>()) family->RefillAll();
    struct Kind {
        DropType type;
        // Where typeid is used the exact class is compared, so a class derived from the expected
        // one would not pass.
        bool (*is)(game::Collectable*);
    } kinds[] = {
        {DropType::Money, [](game::Collectable* c) { return typeid(*c) == typeid(game::MoneyCollectable); }},
        {DropType::Key, [](game::Collectable* c) { return typeid(*c) == typeid(game::KeyCollectable); }},
        {DropType::BuildingBooster,
         [](game::Collectable* c) { return typeid(*c) == typeid(game::BuildingBoosterCollectable); }},
        {DropType::MoneyCase, [](game::Collectable* c) { return dynamic_cast<game::Collectable*>(c) != nullptr; }},
    };
    for (const auto& k : kinds) {
        const auto* entry = settings.Find(game::CollectableId::Of(k.type));
        ASSERT_NE(entry, nullptr) << engine::EnumToString(k.type);
        EXPECT_EQ(Free(k.type), entry->memoryPoolSettings.InitialSize);
        game::Collectable* c = Spawn(k.type);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(k.is(c)) << engine::EnumToString(k.type);
        // A spawn takes one of the free pick-ups, leaving one fewer, rather than making an extra
        // one beside them.
        EXPECT_EQ(Free(k.type), entry->memoryPoolSettings.InitialSize - 1);
    }
    EXPECT_EQ(settings.Find(game::CollectableId::Of(DropType::Undefined)), nullptr);
}

// The permanent boosters as the game's money reads them: only the three money boosters' sources.
struct FixedBoosters : game::IPermanentBoostersSystem {
    const game::PermanentBoostersMap& Boosters() const override { return map; }
    game::PermanentBoosterDropped Roll(int) override { return {}; }
    void AddPermanentBooster(int, const game::PermanentBoosterValue&) override {}
    engine::Future<std::optional<game::PermanentBoosterDropped>> WatchAdToRoll(int) override { return {}; }
    // A kind without an entry reads as 0, meaning no boost, and the lookup adds nothing to the
    // map.
    float GetBoostedValueFor(game::PermanentBoosterType type) const override {
        auto it = coefficients.find(type);
        return it == coefficients.end() ? 0.0f : it->second;
    }
    int GetLevelOf(game::PermanentBoosterType) const override { return 1; }
    engine::Event<>& BoostersChanged() override { return changed; }
    int BoostersCountFor(int) override { return 0; }
    game::PermanentBoostersMap map;
    std::map<game::PermanentBoosterType, float> coefficients;
    engine::Event<> changed;
};

// With a base of 10, golf adds 2.5 rounded to 2, parking adds 5 and garbage adds 1. Building and
// MoveSpeed carry a large 3.0 on purpose: if either leaked into money, the count would jump to 40
// instead of staying at 10.
TEST_F(PickupsFixture, MoneyCountsGrowWithTheBoosterOfTheirSourceOnEveryRead) {
    using T = game::PermanentBoosterType;
    FixedBoosters boosters;
    boosters.coefficients = {{T::GolfMoney, 0.25f},
                             {T::ParkingMoney, 0.5f},
                             {T::GarbageMoney, 0.1f},
                             {T::Building, 3.0f},
                             {T::MoveSpeed, 3.0f}};
    // Bound before the container starts, so the pick-ups made afterwards get their coefficients
    // from this object.
    container.BindInstance<game::IPermanentBoostersSystem>(boosters);
    StartContainer();
    auto* money = dynamic_cast<game::MoneyCollectable*>(Spawn(DropType::Money));
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->Count(), 1) << "the template's count";
    money->SetCount(10);
    const std::pair<EDropSource, int32_t> cases[] = {
        {EDropSource::GolfBall, 12},     {EDropSource::ParkingSpace, 15}, {EDropSource::GarbageBag, 11},
        {EDropSource::Wall, 10},         {EDropSource::Undefined, 10},    {EDropSource::BuildingBooster, 10},
        {EDropSource::CafeResident, 10},
    };
    for (auto [source, expected] : cases) {
        money->SetDropSource(source);
        EXPECT_EQ(money->Count(), expected) << engine::EnumToString(source);
    }
    money->SetDropSource(EDropSource::GolfBall);
    // Changes the coefficient without touching the pick-up. The next read gives 10 + 10, which
    // shows that the boosted count is not stored when the source or base count is set.
    boosters.coefficients[T::GolfMoney] = 1.0f;
    EXPECT_EQ(money->Count(), 20) << "a booster bought while it lies there counts";
}

// The animated collection: Collected at once, the "+N" text over the pick-up with the boosted count,
// the credit only once the pick-up has jumped into its collector, then home to the pool in its
// resting state; the next spawn of it refuses nobody.
TEST_F(PickupsFixture, ACollectedPickupCreditsAfterItsJumpAndComesHomeAtRest) {
    StartContainer();
    FakeCollector player(true);
    // A parent of its own for the spawned pick-up, so that the checks after the return can tell
    // whether it has left the level area.
    engine::GameObject* area = engine::GameObject::Create("Area");
    auto* money = dynamic_cast<game::MoneyCollectable*>(Spawn(DropType::Money, {0, 0, 0}, &area->transform()));
    ASSERT_NE(money, nullptr);
    money->SetDropSource(EDropSource::GolfBall);
    // Sets the coefficient source directly in place of a booster system: 10 x 0.25 is 2.5, rounded
    // to 2, so 12 is expected in both the event and the text.
    money->BoostCoefficient = [](EDropSource) { return 0.25f; };
    money->SetCount(10);
    // Leaves a refusal on the pick-up so the end of the test can show that it does not survive the
    // return to the pool.
    money->AddNotSupportedCollector(game::CollectorType::Bot);
    money->Enable();
    Frames(2);

    // One shared log for all three callbacks, because their relative order is what is being
    // checked.
    std::vector<std::string> order;
    auto collected = money->Collected.Subscribe(
        [&](game::ICollectable& c) { order.push_back("collected " + std::to_string(c.Count())); });
    auto finished = money->CollectingFinished.Subscribe([&] { order.push_back("finished"); });
    money->Collect(player, [&] { order.push_back("credited"); });
    // Checked before any time passes: the collected event is raised inside the call, the credit is
    // not.
    EXPECT_EQ(order, std::vector<std::string>{"collected 12"});
    EXPECT_FALSE(money->ColliderOf()->enabled()) << "no second collector takes it on its way";

    auto texts = world.FindObjectsOfType<game::CollectableText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text->text(), "+12");

    // The two waits bracket the landing: after 0.4 seconds nothing more has happened, and by 0.6
    // seconds both the credit and the finish have. Changing the jump's duration means moving these
    // times as well.
    Seconds(0.4f);
    EXPECT_EQ(order.size(), 1u) << "still in the air";
    Seconds(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"collected 12", "credited", "finished"}));
    EXPECT_EQ(Out(DropType::Money), 0);
    EXPECT_FALSE(money->gameObject().activeSelf());
    // The pick-up must hang under neither the area nor the player, or it would be destroyed or
    // carried along with them while lying in the pool.
    EXPECT_NE(money->transform().parent(), &area->transform());
    EXPECT_NE(money->transform().parent(), &player.object->transform());
    EXPECT_EQ(money->transform().localScale(), engine::Vector3(1));
    EXPECT_FALSE(money->ColliderOf()->enabled());
    EXPECT_TRUE(money->Body()->IsSleeping());
    EXPECT_TRUE(world.FindObjectsOfType<game::CollectableText>().empty()) << "the text is back in its pool";

    // Getting the same object back matters here: a newly made pick-up would accept a bot anyway
    // and prove nothing about the reset.
    game::Collectable* again = Spawn(DropType::Money);
    EXPECT_EQ(again, money);
    EXPECT_TRUE(again->CanBeCollectedBy(game::CollectorType::Bot));
}

TEST_F(PickupsFixture, AnInstantCollectReturnsThePickupWithoutCredit) {
    StartContainer();
    game::Collectable* key = Spawn(DropType::Key);
    ASSERT_NE(key, nullptr);
    int collected = 0;
    auto c = key->Collected.Subscribe([&](game::ICollectable&) { ++collected; });
    // The overload without a collector or callback skips the flight, so the key is back in its
    // pool when the call returns.
    key->Collect();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(Out(DropType::Key), 0);
    // A second return of the same object would list it twice as free and let two later spawns
    // share it. The free count therefore has to stay at 1.
    key->Collect();  // a repeated end event does not return it twice
    EXPECT_EQ(Free(DropType::Key), 1);
}

// Pick-ups placed in a level rather than taken from the pool: once collected and flown to the
// player, each is hidden where it lay, never left riding on the player.
TEST_F(PickupsFixture, APlacedPickupIsPutAwayWhenItsFlightEnds) {
    StartContainer();
    struct Kind {
        const char* templatePath;
        bool instant;
    };
    // The money case appears twice, once flown and once instant, so both ways of ending are
    // checked on a pick-up that no pool owns.
    for (auto kind : {Kind{"Templates/Pickups/MoneyCollectable", false}, Kind{"Templates/Pickups/MoneyCaseCollectable", false},
                      Kind{"Templates/Pickups/BuildingBoosterCollectable", false},
                      Kind{"Templates/Pickups/MoneyCaseCollectable", true}}) {
        SCOPED_TRACE(std::string(kind.templatePath) + (kind.instant ? ", instantly" : ""));
        // A fresh player and area in each round, so the parent and child checks at the end see
        // only this round's pick-up.
        FakeCollector player(true);
        engine::GameObject* area = engine::GameObject::Create("Area");
        auto* item = container.InstantiatePrefabForComponent<game::Collectable>(kind.templatePath, &area->transform());
        ASSERT_NE(item, nullptr);
        item->Enable();
        Frames(2);
        bool credited = false, finished = false;
        auto done = item->CollectingFinished.Subscribe([&] { finished = true; });
        if (kind.instant) {
            // There is no credit callback in this form, so only the finish is expected of it.
            item->Collect();
        } else {
            item->Collect(player, [&] { credited = true; });
            // Long enough for the flight of each kind listed above, so the checks below see the
            // final state.
            Seconds(1.5f);
            EXPECT_TRUE(credited);
        }
        EXPECT_TRUE(finished);
        EXPECT_FALSE(item->gameObject().activeSelf());
        // The parent has to be the area again, because a pick-up still attached to the player
        // would move with it and reappear there if switched on.
        EXPECT_EQ(item->transform().parent(), &area->transform());
        EXPECT_EQ(player.object->transform().childCount(), 0);
    }
}

// Pick-ups made without their animations (tools, bare tests) are taken at once rather than crash.
TEST_F(PickupsFixture, PickupsWithoutAnimationsAreTakenAtOnce) {
    StartContainer();
    FakeCollector player(true);
    // The list's type is spelled out because two different component pointers would not deduce a
    // common one. Both components sit on bare objects, without a template or its animations.
    for (game::Collectable* item :
         std::initializer_list<game::Collectable*>{engine::GameObject::Create("Case")->AddComponent<game::MoneyCaseCollectable>(),
                                                   engine::GameObject::Create("Booster")->AddComponent<game::BuildingBoosterCollectable>()}) {
        SCOPED_TRACE(item->gameObject().name());
        bool credited = false;
        item->Collect(player, [&] { credited = true; });
        // No frame runs between the call and this check, so the credit has to come from within the
        // call itself.
        EXPECT_TRUE(credited);
        EXPECT_FALSE(item->gameObject().activeSelf());
    }
}

TEST_F(PickupsFixture, RefusedCollectorsAndBuildingBoostersAreThePlayersOnly) {
    StartContainer();
    game::Collectable* money = Spawn(DropType::Money);
    ASSERT_NE(money, nullptr);
    // The same type given twice is kept once, so the list of refused collectors stays free of
    // duplicates.
    money->AddNotSupportedCollector({game::CollectorType::Bot, game::CollectorType::Bot});
    EXPECT_EQ(money->NotSupportedCollectorTypes.size(), 1u);
    EXPECT_FALSE(money->CanBeCollectedBy(game::CollectorType::Bot));
    EXPECT_TRUE(money->CanBeCollectedBy(game::CollectorType::Player));

    game::Collectable* booster = Spawn(DropType::BuildingBooster);
    ASSERT_NE(booster, nullptr);
    // No refusal was added in this test: the building booster turns bots away by itself.
    EXPECT_FALSE(booster->CanBeCollectedBy(game::CollectorType::Bot));
    FakeCollector bot(false);
    bool credited = false;
    booster->Enable();
    // The call goes straight to Collect without asking CanBeCollectedBy first, so the refusal has
    // to hold inside Collect too. After a second the booster is still out of its pool with its
    // collider on, ready for the player.
    booster->Collect(bot, [&] { credited = true; });
    Seconds(1);
    EXPECT_FALSE(credited);
    EXPECT_EQ(Out(DropType::BuildingBooster), 1) << "a bot leaves it lying";
    EXPECT_TRUE(booster->ColliderOf()->enabled());
}

// With the heads-up display open, the player's money flies on as an icon to the money counter, and
// is credited only when the icon has arrived and the counter has bumped.
TEST_F(PickupsFixture, PlayerMoneyFliesToTheCounterBeforeItIsCredited) {
    // Reports a single open window and creates none. The pointer is null at first and is filled in
    // once the scene below exists.
    struct OneWindow : game::IUIFactory {
        std::vector<game::Window*> OpenedWindows() const override { return {window}; }
        game::Window* CreateWindowNamed(const std::string&, game::UIRootType, bool,
                                        const std::function<game::Window*(engine::GameObject&)>&) override {
            return nullptr;
        }
        game::Window* window = nullptr;
    } ui;
    // The container has to know the factory before it starts, although the window comes later. The
    // assignment further down still reaches users of the factory because they share this object.
    container.BindInstance<game::IUIFactory>(ui);
    StartContainer();

    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({0, 5, -10});
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* windowObject = engine::GameObject::Create("GameWindow");
    windowObject->transform().SetParent(&canvasObject->transform(), false);
    windowObject->AddComponent<engine::RectTransform>()->Stretch();
    ui.window = windowObject->AddComponent<game::GameWindow>();
    // The counter takes its name from the animations class's own constant and sits under the
    // window, so a rename there carries over to this test.
    auto* counter = engine::GameObject::Create(std::string(game::CollectableAnimations::kMoneyCounter));
    counter->transform().SetParent(&windowObject->transform(), false);
    counter->AddComponent<engine::RectTransform>();
    Frames(1);

    FakeCollector player(true);
    game::Collectable* money = Spawn(DropType::Money);
    ASSERT_NE(money, nullptr);
    bool credited = false;
    money->Collect(player, [&] { credited = true; });
    const auto& s = container.Resolve<game::CollectableAnimationsSettings>();
    // Waits are taken from the settings plus a small margin, so tuning the durations does not
    // break the test. This one ends just after the jump, where a pick-up without the window would
    // already have been credited.
    Seconds(s.JumpToCollectorDuration + 0.05f);
    EXPECT_FALSE(credited);
    EXPECT_EQ(world.FindObjectsOfType<game::CollectableIcon>().size(), 1u);
    EXPECT_FALSE(money->gameObject().activeSelf()) << "the icon flies in its place";
    // Covers the icon's flight and two bump durations, by which time the credit must have come.
    Seconds(s.MoveToCounterDuration + 2 * s.CounterBumpDuration + 0.05f);
    EXPECT_TRUE(credited);
    // Gives the icon one more frame to leave the scene before the search for leftovers.
    Frames(1);
    EXPECT_TRUE(world.FindObjectsOfType<game::CollectableIcon>().empty());
    EXPECT_EQ(Out(DropType::Money), 0);
}

}  // namespace economytest
