#include "ProductsFixture.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/offers/ActivityUpgrader.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/PostDropSource.h"
#include "game/residents/activity/ProductionStation.h"

#include <vector>

namespace productstest {
namespace {

using game::ProductStack;

std::vector<bool> Shown(const ProductStack& pad) {
    std::vector<bool> out;
    for (auto& s : pad.stackobject) out.push_back(s->activeSelf());
    return out;
}

class ProductStackTest : public ProductsFixture {};

// A taker takes one matching product per interval, lets the unit go after its last one and shrinks its
// marking back; the slots show exactly the count.
TEST_F(ProductStackTest, ATakerTakesOneProductPerIntervalAndReleasesTheEmptiedUnit) {
    auto* pad = Pad("Counter", 4, false);
    auto* unit = Unit("Player", 3);
    int removed = 0;
    auto c = pad->OnRemoveUnit.Subscribe([&] { ++removed; });
    Enter(*pad, *unit);
    ASSERT_EQ(pad->ServedUnit(), unit);
    Run(0.3f);
    EXPECT_EQ(pad->CurrentCount(), 0) << "nothing before the first interval";
    EXPECT_GT(pad->activeZone->transform().localScale().x, 1.0f) << "the marking grows while a unit is served";
    Run(0.3f);
    EXPECT_EQ(pad->CurrentCount(), 1);
    EXPECT_EQ(unit->Count, 2);
    Run(1.0f);
    EXPECT_EQ(pad->CurrentCount(), 3);
    EXPECT_TRUE(unit->Empty());
    EXPECT_EQ(Shown(*pad), (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(pad->Occupied()) << "the emptied unit is let go";
    EXPECT_FALSE(pad->CanWork());
    EXPECT_EQ(removed, 1);
    Run(0.3f);
    EXPECT_NEAR(pad->activeZone->transform().localScale().x, 1.0f, 1e-4f);
}

// The door looks only at full and empty: a unit carrying another kind is served and nothing moves; a
// switched-off taker takes nothing until it is switched on again.
TEST_F(ProductStackTest, ATakerServesButIgnoresAnotherKindAndTakesNothingWhileSwitchedOff) {
    auto* pad = Pad("Grill", 3, false, ProductTypeEnum::Sausage, 0.2f);
    auto* wrong = Unit("Wrong", 2, ProductTypeEnum::Lemonade);
    auto* empty = Unit("Empty");
    Enter(*pad, *empty);
    EXPECT_FALSE(pad->Occupied()) << "a taker refuses a unit with empty hands";
    Enter(*pad, *wrong);
    Run(1);
    EXPECT_EQ(pad->ServedUnit(), wrong);
    EXPECT_EQ(wrong->Count, 2);
    Leave(*pad, *wrong);

    std::vector<std::string> events;
    auto a = pad->OnActivate.Subscribe([&] { events.push_back("on"); });
    auto d = pad->OnDeactivate.Subscribe([&](ProductStack& s) { events.push_back(&s == pad ? "off" : "?"); });
    pad->SetActiveStack(false);
    auto* cook = Unit("Cook", 2, ProductTypeEnum::Sausage);
    Enter(*pad, *cook);
    Run(1);
    EXPECT_EQ(cook->Count, 2);
    pad->SetActiveStack(true);
    Run(0.22f);
    EXPECT_EQ(pad->CurrentCount(), 1) << "the first frame after switching on takes at once";
    EXPECT_EQ(events, (std::vector<std::string>{"off", "on"}));
}

// A giver hands its products to the unit, recorded as their source, until the unit is full or the pad is
// empty; it refuses a full unit at the door and a unit carrying another kind gets nothing.
TEST_F(ProductStackTest, AGiverFillsTheUnitUpToItsMaximumAndIsTheProductsSource) {
    auto* pad = Pad("Machine", 4, true, ProductTypeEnum::Lemonade, 0.25f);
    for (int i = 0; i < 4; ++i) pad->AddProductToStack();
    auto* unit = Unit("Player", 0, ProductTypeEnum::Lemonade, 2);
    Enter(*pad, *unit);
    Run(0.27f);
    EXPECT_EQ(unit->Count, 1);
    Run(1);
    EXPECT_EQ(unit->Count, 2) << "MaxCount 2 stops the giver although a third slot exists";
    EXPECT_EQ(pad->CurrentCount(), 2);
    EXPECT_EQ(unit->lastProductStack(), pad);
    EXPECT_TRUE(pad->Occupied()) << "a giver keeps serving a full unit until it leaves";

    auto* full = Unit("Full", 3);
    Leave(*pad, *unit);
    Enter(*pad, *full);
    EXPECT_FALSE(pad->Occupied()) << "a full unit is refused at the door";
    auto* other = Unit("Other", 1, ProductTypeEnum::Sausage);
    Enter(*pad, *other);
    Run(1);
    EXPECT_EQ(other->Count, 1);
    EXPECT_EQ(pad->CurrentCount(), 2);

    // Leaving an activity zone gives the products back to this pad.
    Leave(*pad, *other);
    unit->DecreaseAll();
    EXPECT_EQ(pad->CurrentCount(), 4);
}

// Units are served in order of arrival: the second waits and is served when the first leaves, without
// entering again; a served unit destroyed in the zone hands its turn on as well.
TEST_F(ProductStackTest, WaitingUnitsAreServedInOrderAndADestroyedUnitHandsItsTurnOn) {
    auto* pad = Pad("Counter", 9, false, ProductTypeEnum::Lemonade, 0.2f);
    auto* first = Unit("First", 3);
    auto* second = Unit("Second", 3);
    auto* third = Unit("Third", 3);
    Enter(*pad, *first);
    Enter(*pad, *second);
    Enter(*pad, *third);
    EXPECT_EQ(pad->ServedUnit(), first);
    EXPECT_EQ(pad->LastUnit(), third);
    Run(0.25f);
    Leave(*pad, *first);
    EXPECT_EQ(pad->ServedUnit(), second);
    Run(0.25f);
    EXPECT_EQ(second->Count, 2);
    EXPECT_EQ(third->Count, 3) << "only the served unit trades";

    engine::DestroyImmediate(&second->gameObject());
    Frames(1);
    EXPECT_EQ(pad->ServedUnit(), third);
    engine::DestroyImmediate(&third->gameObject());
    Frames(1);
    EXPECT_FALSE(pad->Occupied());
    EXPECT_FALSE(pad->CanWork());
    EXPECT_EQ(pad->LastUnit(), nullptr) << "the last unit is a weak handle";
    pad->gameObject().SetActive(false);  // disabling with its last unit gone is harmless
}

// A full pad refuses more: without needReturn an add changes nothing and raises nothing; with it and a
// return point the surplus flies away and is gone a second later, the count staying at capacity.
TEST_F(ProductStackTest, AFullPadIgnoresOrThrowsAwayTheSurplus) {
    auto* pad = Pad("Counter", 2, false, ProductTypeEnum::Lemonade, 0.1f);
    pad->product = {"Templates/Products/Coffee"};
    int adds = 0, decreases = 0;
    auto a = pad->OnAdd.Subscribe([&] { ++adds; });
    auto d = pad->OnDecrease.Subscribe([&] { ++decreases; });
    pad->DecreaseProductFromStack();
    pad->AddProductToStack();
    pad->AddProductToStack();
    pad->needReturn = false;
    pad->AddProductToStack();
    EXPECT_EQ(pad->CurrentCount(), 2);
    EXPECT_EQ(adds, 2);
    EXPECT_EQ(decreases, 0);
    int before = level->transform().childCount();
    pad->AddProductToStack();
    EXPECT_EQ(level->transform().childCount(), before) << "no return point, nothing thrown";

    pad->needReturn = true;
    auto* bin = engine::GameObject::Create("Bin", &level->transform());
    bin->transform().SetPosition({5, 0, 0});
    pad->finishReturnTransform = bin;
    before = level->transform().childCount();
    auto* unit = Unit("Player", 2);
    before += 1;
    Enter(*pad, *unit);
    Run(0.25f);
    EXPECT_TRUE(unit->Empty()) << "a taker does not check its room";
    EXPECT_EQ(pad->CurrentCount(), 2);
    EXPECT_EQ(level->transform().childCount(), before + 2) << "both surplus products fly away";
    Run(1.2f);
    EXPECT_EQ(level->transform().childCount(), before);
}

// A visual taker launches a copy from the unit's top slot and counts it on landing; its flight dies with
// the pad.
TEST_F(ProductStackTest, AVisualTakerCountsAProductWhenItsFlightLands) {
    auto* pad = Pad("Counter", 3, false, ProductTypeEnum::Lemonade, 0.1f);
    pad->product = {"Templates/Products/Coffee"};
    pad->visualMove = true;
    int moves = 0;
    auto m = pad->OnMoveProduct.Subscribe([&] { ++moves; });
    auto* unit = Unit("Player", 1);
    Enter(*pad, *unit);
    Run(0.12f);
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(unit->Empty());
    EXPECT_EQ(pad->CurrentCount(), 0) << "counted on landing, not on launch";
    Run(ProductStack::kFlightDuration + 0.05f);
    EXPECT_EQ(pad->CurrentCount(), 1);

    auto* start = engine::GameObject::Create("Start", &level->transform());
    pad->MoveProductToStack(start->transform(), false);
    engine::DestroyImmediate(&pad->gameObject());
    Run(1);  // the landing of a pad that is gone touches nothing
}

// The post's pad never keeps a newspaper: each pays a drop of source Post and is taken away; the full
// label follows its stack.
TEST_F(ProductStackTest, ThePostPaysForEveryProductAndTheLabelShowsAFullPad) {
    engine::di::Container container{&world};
    engine::di::InstallSignalBus(container);
    auto& bus = container.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<game::DropSourceInvoked>();
    std::vector<game::EDropSource> drops;
    auto s = bus.Subscribe<game::DropSourceInvoked>([&](game::DropSourceInvoked& e) { drops.push_back(e.DropSource->Type()); });

    auto* post = Pad("Post", 3, false, ProductTypeEnum::NewsPaper);
    auto* source = container.InstantiateComponent<game::PostDropSource>(post->gameObject());
    source->productStack = post;
    source->OnEnable();
    post->AddProductToStack();
    post->AddProductToStack();
    EXPECT_EQ(drops, (std::vector<game::EDropSource>{game::EDropSource::Post, game::EDropSource::Post}));
    EXPECT_EQ(post->CurrentCount(), 0);

    auto* pad = Pad("Counter", 2, false);
    auto* label = engine::GameObject::Create("Full", &level->transform());
    auto* view = pad->gameObject().AddComponent<game::ProductStackView>();
    view->fullText = label;
    view->productStack = pad;
    view->Start();
    EXPECT_FALSE(label->activeSelf());
    pad->AddProductToStack();
    pad->AddProductToStack();
    EXPECT_TRUE(label->activeSelf());
    pad->DecreaseProductFromStack();
    EXPECT_FALSE(label->activeSelf());
}

// An upgrade switches the business to its new product and empties the workers' hands the way leaving a
// zone does: each product goes back to the pad it came from (a full one throws the surplus away), and
// products made by a station, which have no pad, are gone.
TEST_F(ProductStackTest, AnUpgradeGivesTheWorkersProductsBackToTheirPads) {
    auto* grill = Pad("Grill", 3, true, ProductTypeEnum::Sausage, 0.1f);
    grill->product = {"Templates/Products/Sausage"};
    for (int i = 0; i < 3; ++i) grill->AddProductToStack();
    auto* worker = Unit("Worker");
    Enter(*grill, *worker);
    Run(0.25f);
    ASSERT_EQ(worker->Count, 2);
    Leave(*grill, *worker);
    auto* cook = Unit("Cook", 2, ProductTypeEnum::Sausage);
    auto* station = level->AddComponent<game::ProductionStation>();
    station->productType = ProductTypeEnum::Sausage;
    auto* counter = level->AddComponent<game::BarbecueActivityPoint>();

    auto* upgrader = level->AddComponent<game::ActivityUpgrader>();
    upgrader->upgradeProductType = ProductTypeEnum::UpgradeSausage;
    upgrader->upgradeProductPrefab = {"Templates/Products/Coffee"};
    upgrader->productionStation = station;
    upgrader->productStacks.emplace_back(grill);
    upgrader->activities.emplace_back(counter);
    upgrader->botsStackHolder = {engine::Ref<game::UnitStackHolder>(worker), engine::Ref<game::UnitStackHolder>(cook)};
    grill->AddProductToStack();  // one place left for two returning products
    int zeros = 0, decreases = 0;
    auto z = worker->OnZeroProduct.Subscribe([&] { ++zeros; });
    auto d = worker->OnDecreaseProduct.Subscribe([&] { ++decreases; });
    int childrenBefore = level->transform().childCount();
    upgrader->Upgrade();

    EXPECT_TRUE(worker->Empty());
    EXPECT_EQ(worker->ProductType, ProductTypeEnum::None);
    EXPECT_EQ(zeros, 1);
    EXPECT_EQ(decreases, 0) << "emptying all at once is not a decrease";
    EXPECT_EQ(grill->CurrentCount(), 3);
    EXPECT_EQ(level->transform().childCount(), childrenBefore) << "no return point: the surplus is lost";
    EXPECT_TRUE(cook->Empty()) << "a station's products simply go";
    EXPECT_EQ(grill->productType, ProductTypeEnum::UpgradeSausage);
    EXPECT_EQ(grill->product.path, "Templates/Products/Coffee");
    EXPECT_EQ(station->productType, ProductTypeEnum::UpgradeSausage);
    EXPECT_TRUE(counter->IsUpgrade);
}

}  // namespace
}  // namespace productstest
