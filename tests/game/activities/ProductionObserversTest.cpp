/*
 * These tests wire observer components to production stacks and stations built in code, trigger
 * the stations and stacks by hand, and compare what came out with an expected list of words. Bus
 * signals and the observers' own task events go into one shared log, so each comparison also fixes
 * the order between the two kinds. The order of setup matters: signals are declared before the
 * container starts, and an observer gets its fields and its log subscriptions before it is
 * switched on.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/common/ProductionObservers.h"
#include "game/residents/activity/ActivityCoreSignals.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using engine::GameObject;

// Observers on hand-made stacks and stations; what they raise and fire is written down in order.
class ProductionObserversTest : public ::testing::Test {
protected:
    // The members are declared in the order world, container, bus because each is built from the
    // one before it; reordering the fields would break this initializer.
    ProductionObserversTest() : bus(engine::di::InstallSignalBus(container)) {
        bus.DeclareSignal<game::ProductionStationFinishedPrepare>();
        bus.DeclareSignal<game::AddToProductStack>();
        bus.DeclareSignal<game::DecreaseFromProductStack>();
        container.Start();
        c += bus.Subscribe<game::ProductionStationFinishedPrepare>([this] { log.push_back("prepared"); });
        c += bus.Subscribe<game::AddToProductStack>([this] { log.push_back("added"); });
        // This handler takes the signal itself because the garden box test must know which pad was
        // named; decreased keeps only the latest one.
        c += bus.Subscribe<game::DecreaseFromProductStack>([this](game::DecreaseFromProductStack& s) {
            log.push_back("decreased");
            decreased = s.ProductStack;
        });
    }
    game::ProductStack* Stack(const char* name, int slots) {
        auto* pad = GameObject::Create(name)->AddComponent<game::ProductStack>();
        // The slots are children of the pad, so switching the pad off also takes them out of the
        // active hierarchy.
        for (int i = 0; i < slots; ++i) pad->stackobject.emplace_back(GameObject::Create("slot", &pad->transform()));
        return pad;
    }
    // An observer made off, wired, then woken as a level object is.
    template <class T, class F>
    T* Observer(F wire) {
        auto* go = GameObject::Create("observer");
        go->SetActive(false);
        auto* o = container.InstantiateComponent<T>(*go);
        wire(*o);
        // An observer type may offer either event or both. The discarded branch is not compiled
        // for T, so a type without ExecuteTask or FinishTask still works here.
        if constexpr (std::is_base_of_v<game::ITaskExecutorObservable, T>)
            c += o->ExecuteTask.Subscribe([this] { log.push_back("execute"); });
        if constexpr (std::is_base_of_v<game::ITaskFinisherObservable, T>)
            c += o->FinishTask.Subscribe([this] { log.push_back("finish"); });
        // Switched on last, so whatever the observer raises while waking finds its fields filled
        // and the log already listening.
        go->SetActive(true);
        return o;
    }

    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus& bus;
    engine::Connections c;
    std::vector<std::string> log;
    game::ProductStack* decreased = nullptr;
};

TEST_F(ProductionObserversTest, AStationStepBeginsOnStartAndEndsAndBeginsAgainOnEveryPreparation) {
    auto* station = GameObject::Create("station")->AddComponent<game::ProductionStation>();
    Observer<game::CoffeeStationObservable>([&](auto& o) { o.productionStation = station; });
    station->OnStart.Invoke();
    station->FinishPrepare.Invoke();
    station->FinishPrepare.Invoke();
    // OnStart gives the first execute, and each FinishPrepare adds prepared, finish and the next
    // execute: 1 + 2 * 3 = 7 entries.
    EXPECT_EQ(log, (std::vector<std::string>{"execute", "prepared", "finish", "execute", "prepared", "finish", "execute"}));
}

TEST_F(ProductionObserversTest, TheFishingStepEndsAtOnceWhenFishLieReadyElseOnTheFirstCatch) {
    auto* station = GameObject::Create("station")->AddComponent<game::ProductionStation>();
    auto* pad = Stack("fish", 3);
    auto* o = Observer<game::FishingStationObservable>([&](auto& f) {
        f.productionStation = station;
        f.productStack = pad;
    });
    o->StartObserve();
    EXPECT_EQ(log, (std::vector<std::string>{"execute"}));
    station->FinishPrepare.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"execute", "prepared", "finish", "execute"}));
    log.clear();
    pad->AddProductToStack();
    // FinishPrepare is not invoked this time. The one product on the pad is enough for
    // StartObserve to run through the whole sequence itself. The log also shows no "added", so
    // filling this pad does not by itself fire AddToProductStack.
    o->StartObserve();
    EXPECT_EQ(log, (std::vector<std::string>{"execute", "prepared", "finish", "execute"}));
}

TEST_F(ProductionObserversTest, FirstUseRunsOnceAndEveryAddStillReports) {
    auto* pad = Stack("table", 3);
    int firstUses = 0;
    auto* o = Observer<game::CoffeeTableObservable>([&](auto& t) { t.coffeeTableStack = pad; });
    auto l = o->FirstUse.AddListener([&] { ++firstUses; });
    pad->AddProductToStack();
    pad->AddProductToStack();
    EXPECT_EQ(firstUses, 1);
    EXPECT_TRUE(o->used);
    // The second add repeats both entries although FirstUse stays at 1: the used flag holds back
    // FirstUse, not the signal or the end of the step.
    EXPECT_EQ(log, (std::vector<std::string>{"added", "finish", "added", "finish"}));
}

TEST_F(ProductionObserversTest, AGardenBoxDecreaseNamesTheActivePadAndEndsTheStepOnlyTheFirstTime) {
    auto* hidden = Stack("hidden", 2);
    auto* shown = Stack("shown", 2);
    hidden->AddProductToStack();
    shown->AddProductToStack();
    shown->AddProductToStack();
    hidden->gameObject().SetActive(false);
    shown->gameObject().SetActive(false);
    Observer<game::GardenBoxStackObservable>([&](auto& g) { g.productStack = {hidden, shown}; });
    // The observer hears pads that are switched off too. This takes hidden from one product to
    // none.
    hidden->DecreaseProductFromStack();  // no pad active: no signal, yet the first decrease ends the step
    EXPECT_EQ(log, (std::vector<std::string>{"finish", "execute"}));
    shown->gameObject().SetActive(true);
    shown->DecreaseProductFromStack();
    EXPECT_EQ(log, (std::vector<std::string>{"finish", "execute", "decreased"}));
    // The named pad is picked by being active, not by its place in the list, where hidden comes
    // first.
    EXPECT_EQ(decreased, shown);
}

TEST_F(ProductionObserversTest, TheActiveZoneShowsFromTheFirstProductUntilTheStackIsEmpty) {
    auto* pad = Stack("pad", 2);
    auto* zone = GameObject::Create("zone");
    auto* go = GameObject::Create("deactivator");
    // Same order as in Observer: off, wired, then on, so that the component wakes with both
    // references set.
    go->SetActive(false);
    auto* d = go->AddComponent<game::ActiveZoneDeactivator>();
    d->productStack = pad;
    d->activeZone = zone;
    go->SetActive(true);
    // Nothing here hides the zone by hand; the deactivator does it on waking, because the pad is
    // empty.
    EXPECT_FALSE(zone->activeSelf());
    pad->AddProductToStack();
    pad->AddProductToStack();
    EXPECT_TRUE(zone->activeSelf());
    pad->DecreaseProductFromStack();
    // The count goes 0, 1, 2, 1, 0. One product is left here, so a decrease alone must not hide
    // the zone.
    EXPECT_TRUE(zone->activeSelf());
    pad->DecreaseProductFromStack();
    EXPECT_FALSE(zone->activeSelf());
}

}  // namespace
