#include "ResidentsFixture.h"

#include "game/economy/drops/IDropSystem.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/resident/FoodVisits.h"

#include <vector>

namespace residentstest {
namespace {

// Every roll pays the same, and the fired sources are kept.
struct FixedDrops : IDropSystem {
    int count = 5;
    std::vector<EDropSource> rolled;
    void OnDropSourceInvoked(IDropSource&) override {}
    void OnStageDropSourceInvoked(Stage&, EDropSource) override {}
    void StageDrop(DropType, Stage&, Segment&, EDropSource, int32_t, ISection&) override {}
    void DropSequence(IDropSource&, DropType, int32_t, int32_t) override {}
    std::pair<DropType, int32_t> DropFor(EDropSource source) override {
        rolled.push_back(source);
        return {DropType::Money, count};
    }
};

class FoodVisitsTest : public ResidentsTest {
protected:
    void BindMore() override {
        container.Bind<IDropSystem>().FromInstance(drops);
        container.Resolve<engine::di::SignalBus>().DeclareSignal<DropSourceInvoked>();
    }
    void SetUp() override {
        ResidentsTest::SetUp();
        paid_ = container.Resolve<engine::di::SignalBus>().Subscribe<DropSourceInvoked>(
            [this](DropSourceInvoked& e) { fired.push_back(e.DropSource->Type()); });
    }
    ProductStack* Stack(GameObject& at, int slots, int products, ProductTypeEnum kind) {
        auto* go = GameObject::Create("Stack", &at.transform());
        auto* stack = go->AddComponent<ProductStack>();
        stack->productType = kind;
        for (int s = 0; s < slots; ++s) stack->stackobject.emplace_back(GameObject::Create("slot", &go->transform()));
        stack->Awake();
        for (int i = 0; i < products; ++i) stack->AddProductToStack();
        return stack;
    }
    template <class T>
    T* Counter(Vector3 at, int products, ProductTypeEnum kind) {
        T* point = container.InstantiateComponent<T>(*GameObject::Create("Counter", &points->transform()));
        point->transform().SetPosition(at);
        point->dropMoney = true;
        point->foodStack = Stack(point->gameObject(), 4, products, kind);
        return point;
    }
    RestaurantTable* Table(GameObject& under, Vector3 at) {
        auto* go = GameObject::Create("Table", &under.transform());
        go->transform().SetPosition(at);
        auto* table = go->AddComponent<RestaurantTable>();
        table->sittingPlace = go;
        table->meal = GameObject::Create("Plate", &go->transform());
        table->meal->SetActive(false);
        return table;
    }
    ResidentStateMachine* MachineOf(ResidentLinks* r) { return r->gameObject().GetComponent<ResidentStateMachine>(); }
    template <class S>
    bool In(ResidentLinks* r) {
        return dynamic_cast<S*>(MachineOf(r)->ActiveState()) != nullptr;
    }

    std::shared_ptr<FixedDrops> drops = std::make_shared<FixedDrops>();
    std::vector<EDropSource> fired;
    engine::Connection paid_;
};

// A restaurant visitor takes a product, pays through the drop row of source Post, and sits at the first
// free table that is shown (a hidden table is never chosen); the counter is free for the next resident
// while it eats; the table is freed and the plate put away when it gets up.
TEST_F(FoodVisitsTest, AVisitorPaysSitsAtTheFirstShownFreeTableAndFreesIt) {
    auto* counter = Counter<RestaurantActivityPoint>({4, 0, 0}, 2, ProductTypeEnum::CompletePizza);
    auto* tablesObject = GameObject::Create("Tables", &area->transform());
    auto* hidden = Table(*tablesObject, {4, 0, 4});
    hidden->gameObject().SetActive(false);
    auto* table = Table(*tablesObject, {6, 0, 4});
    auto* tables = tablesObject->AddComponent<RestaurantTablesAggregator>();
    tables->FindTables();
    counter->Tables = tables;
    Spawn({-8, 0, 0});
    Exit({8, 0, -6});
    Dispatcher();
    Open();
    EXPECT_TRUE(counter->RequestInfo().IsActive) << "a stocked counter wants a resident";

    Run(7);
    ASSERT_GE(Living().size(), 1u);
    EXPECT_EQ(counter->foodStack->CurrentCount(), 1);
    EXPECT_EQ(fired, (std::vector<EDropSource>{EDropSource::Post})) << "dropMoney pays through the Post row";
    EXPECT_EQ(drops->rolled.front(), EDropSource::RestaurantResident) << "the visit still rolls its own row";
    ASSERT_TRUE(table->Occupied());
    EXPECT_FALSE(hidden->Occupied());
    ResidentLinks* eater = table->AssignedResident();
    EXPECT_TRUE(In<EatAtTheTable>(eater));
    EXPECT_NE(counter->AssignedResident(), eater) << "the counter is free while its visitor eats";

    Run(4);
    EXPECT_TRUE(table->meal->activeSelf()) << "the plate is on the table while the resident eats";
    Run(6);
    EXPECT_NE(table->AssignedResident(), eater) << "the eater got up";
    EXPECT_TRUE(table->Occupied() || !table->meal->activeSelf()) << "a free table has no plate on it";
}

// A resident destroyed at a table frees its seat and takes the plate away with it; with every table
// taken the next visitor pays and leaves at once.
TEST_F(FoodVisitsTest, AResidentDestroyedAtATableFreesItsSeat) {
    auto* counter = Counter<RestaurantActivityPoint>({4, 0, 0}, 3, ProductTypeEnum::CompletePizza);
    auto* tablesObject = GameObject::Create("Tables", &area->transform());
    auto* table = Table(*tablesObject, {6, 0, 3});
    auto* tables = tablesObject->AddComponent<RestaurantTablesAggregator>();
    tables->FindTables();
    counter->Tables = tables;
    Spawn({-8, 0, 0});
    Exit({8, 0, -6});
    Dispatcher();
    Open();
    Run(11);
    ASSERT_TRUE(table->Occupied());
    ASSERT_TRUE(table->meal->activeSelf());
    ResidentLinks* eater = table->AssignedResident();
    engine::Destroy(&eater->gameObject());
    Frames(1);
    EXPECT_FALSE(table->Occupied());
    EXPECT_FALSE(table->meal->activeSelf());
    EXPECT_EQ(tables->FreeTable(), table);

    table->AssignResident(*Bare("sitter"));
    Run(8);
    EXPECT_EQ(counter->foodStack->CurrentCount(), 0) << "two more visitors were served";
    for (ResidentLinks* r : Living()) EXPECT_FALSE(In<EatAtTheTable>(r)) << "no table was free for them";
}

// Payments: an upgraded counter doubles what it puts on its pile (truncated), nothing for 0; an empty
// counter wants nobody and sends newcomers to its line.
TEST_F(FoodVisitsTest, CounterPaymentsAndRequests) {
    auto* cafe = Counter<CafeActivityPoint>({0, 0, 0}, 0, ProductTypeEnum::Lemonade);
    Open();
    EXPECT_FALSE(cafe->RequestInfo().IsActive);
    EXPECT_TRUE(cafe->WaitingLineRequest());
    EXPECT_FALSE(cafe->TryTakeProduct());
    struct Case {
        bool upgraded;
        float multiplier;
        int paid, put;
    } cases[] = {{false, 2, 5, 5}, {true, 2, 5, 10}, {true, 1.5f, 5, 7}, {true, 2, 0, 0}};
    for (const auto& c : cases) {
        cafe->IsUpgrade = c.upgraded;
        cafe->upgradeMoneyMultiplier = c.multiplier;
        EXPECT_EQ(cafe->PaymentFor(c.paid), c.put);
    }
    EXPECT_EQ(cafe->Type(), EDropSource::Post);
}

// The barbecue: its pad is shut until a resident waits; the waiting resident complains, the pad shuts
// again as soon as a sausage is on its way, the resident pays, sits by the fire for its delay and leaves.
TEST_F(FoodVisitsTest, ABarbecueGuestOpensThePadWaitsForASausageAndSitsByTheFire) {
    auto* grill = Counter<BarbecueActivityPoint>({4, 0, 0}, 0, ProductTypeEnum::Sausage);
    grill->productStack = grill->foodStack;
    grill->productStack->product = engine::TemplateRef{"Templates/Products/Sausage"};
    auto* fire = GameObject::Create("Fire", &area->transform());
    fire->transform().SetPosition({6, 0, 3});
    grill->firePoint = fire;
    Spawn({-8, 0, 0});
    Exit({8, 0, -6});
    Dispatcher();
    Open();
    EXPECT_FALSE(grill->productStack->IsActive()) << "shut when it starts";
    EXPECT_TRUE(grill->RequestInfo().IsActive) << "a barbecue always wants a guest";
    Run(7);
    ResidentLinks* guest = grill->AssignedResident();
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(In<VisitBarbecue>(guest));
    EXPECT_TRUE(grill->productStack->IsActive()) << "open while a guest waits";
    EXPECT_TRUE(fired.empty());

    auto* start = GameObject::Create("Hands", &area->transform());
    grill->productStack->MoveProductToStack(start->transform(), true);
    EXPECT_FALSE(grill->productStack->IsActive()) << "shut once a sausage is on its way";
    Run(1);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(grill->productStack->CurrentCount(), 0);
    Run(5);
    EXPECT_LT(glm::distance(guest->transform().position(), fire->transform().position()), 0.3f);
    EXPECT_EQ(grill->AssignedResident(), guest) << "the guest holds the barbecue by the fire too";
    Run(8);
    EXPECT_NE(grill->AssignedResident(), guest) << "gone after its sitting delay";
}

}  // namespace
}  // namespace residentstest
