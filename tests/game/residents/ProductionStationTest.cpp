#include "ProductsFixture.h"

#include "engine/canvas/Graphic.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/ui/widgets/ProgressBar.h"

#include <vector>

namespace productstest {
namespace {

using game::ProductionStation;

class ProductionStationTest : public ProductsFixture {
protected:
    ProductionStation* Station(bool playerMode, float prepare, float take = 1) {
        auto* go = engine::GameObject::Create("Station", &level->transform());
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* station = go->AddComponent<ProductionStation>();
        station->needPlayerForWork = playerMode;
        station->prepareTimeLimit = prepare;
        station->takeTimeLimit = take;
        station->productType = ProductTypeEnum::Lemonade;
        station->needProductType = ProductTypeEnum::Sausage;
        auto* barObject = engine::GameObject::Create("Bar", &go->transform());
        bar = barObject->AddComponent<game::ProgressBar>();
        bar->image = barObject->AddComponent<engine::Image>();
        station->progressBar = bar;
        station->OnEnable();
        return station;
    }
    bool BarShown() const { return bar->gameObject().activeSelf(); }

    game::ProgressBar* bar = nullptr;
};

// Player mode: a full unit gets no progress and no bar; once it has room the preparation starts from
// nothing, its time stretched by the unit's production factor, the bar filling as it goes and the ready
// signal firing every frame past the interval; a unit carrying another kind pauses it.
TEST_F(ProductionStationTest, PlayerModeFillsTheUnitAtItsFactorsPace) {
    auto* station = Station(true, 2);
    auto* unit = Unit("Player", 3);
    unit->ProductionFactor = 0.5f;
    int ready = 0, finished = 0;
    auto r = station->OnProgressReady.Subscribe([&] { ++ready; });
    auto f = station->FinishPrepare.Subscribe([&] { ++finished; });
    Enter(*station, *unit);
    EXPECT_FLOAT_EQ(station->PrepareTimeLimitInternal(), 3) << "a factor of 0.5 makes it 1.5 times as long";
    Run(1);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(station->Progress(), 0);

    unit->Decrease();
    Run(1.5f);
    EXPECT_TRUE(BarShown());
    EXPECT_NEAR(bar->Value(), 0.5f, 0.02f) << "the bar shows the preparation's share";
    EXPECT_EQ(ready, 0);
    Run(1.55f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(unit->Count, 3);
    EXPECT_EQ(unit->lastProductStack(), nullptr) << "a station's product has no pad to go back to";
    // From 2.25 s (0.75 of 3 s) to the end: about 0.75 s of frames.
    EXPECT_NEAR(ready, 37, 2);

    auto* other = Unit("Other", 1, ProductTypeEnum::Sausage);
    Leave(*station, *unit);
    EXPECT_FALSE(station->CanWork());
    EXPECT_FALSE(BarShown());
    other->ProductionFactor = 1;
    Enter(*station, *other);
    Run(3);
    EXPECT_EQ(finished, 1) << "another kind in the hands pauses the work";
}

// Player mode onto a pad: products fly onto the output pad; a full pad loses them, the station still
// announcing each.
TEST_F(ProductionStationTest, PlayerModeCanSendItsProductsOntoAPad) {
    auto* station = Station(true, 0.5f);
    auto* pad = Pad("Output", 2, true);
    station->addToProductStack = true;
    station->productStack = pad;
    int finished = 0;
    auto f = station->FinishPrepare.Subscribe([&] { ++finished; });
    auto* unit = Unit("Player");
    Enter(*station, *unit);
    Run(2.1f);
    EXPECT_EQ(finished, 4);
    EXPECT_EQ(pad->CurrentCount(), 2);
    EXPECT_TRUE(unit->Empty());
}

// Queue mode: inputs are taken at the interval while the unit stays, queued, and prepared one by one after
// it has gone; the bar goes once the queue is empty.
TEST_F(ProductionStationTest, QueueModeTakesInputsAtTheIntervalAndPreparesThemAfterTheUnitLeft) {
    auto* station = Station(false, 2, 1);
    auto* unit = Unit("Cook", 3, ProductTypeEnum::Sausage);
    std::vector<float> finishedAt;
    float t = 0;
    auto f = station->FinishPrepare.Subscribe([&] { finishedAt.push_back(t); });
    Enter(*station, *unit);
    for (int i = 0; i < 175; ++i) {  // 3.5 s
        Frames(1);
        t += kDt;
    }
    EXPECT_TRUE(unit->Empty());
    EXPECT_FALSE(station->Taking()) << "an emptied unit ends the take timer";
    Leave(*station, *unit);
    EXPECT_GT(station->needProductCount, 0);
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        t += kDt;
    }
    ASSERT_EQ(finishedAt.size(), 3u);
    EXPECT_NEAR(finishedAt[0], 3, 0.1f);
    EXPECT_NEAR(finishedAt[1], 5, 0.1f);
    EXPECT_NEAR(finishedAt[2], 7, 0.1f);
    EXPECT_EQ(station->needProductCount, 0);
    EXPECT_FALSE(BarShown());
}

// Queue mode with the wrong kind: the unit is served (it blocks those behind it) and nothing is taken;
// when it leaves, the next in line is served and its interval starts.
TEST_F(ProductionStationTest, QueueModeServesAWrongKindWithoutTakingAndThenTheNextInLine) {
    auto* station = Station(false, 1, 0.5f);
    auto* wrong = Unit("Wrong", 2, ProductTypeEnum::Lemonade);
    auto* cook = Unit("Cook", 2, ProductTypeEnum::Sausage);
    Enter(*station, *wrong);
    Enter(*station, *cook);
    Run(2);
    EXPECT_EQ(wrong->Count, 2);
    EXPECT_EQ(cook->Count, 2);
    EXPECT_TRUE(station->OccupiedBy(*wrong));
    Leave(*station, *wrong);
    EXPECT_TRUE(station->OccupiedBy(*cook));
    Run(0.55f);
    EXPECT_EQ(cook->Count, 1);
    engine::DestroyImmediate(&cook->gameObject());
    Run(1);  // the timer of a unit that is gone takes nothing and stops
    EXPECT_FALSE(station->Taking());
}

// The movers: a pad feeds the station one input at a time, waiting for the station's next finish while
// its queue is not empty; each finish carries a product along the path onto the output pad.
TEST_F(ProductionStationTest, MoversFeedOneInputAtATimeAndCarryEachFinishOntoThePad) {
    auto* station = Station(false, 1);
    auto* input = Pad("Freezer", 3, false, ProductTypeEnum::Sausage);
    auto* output = Pad("Counter", 3, true, ProductTypeEnum::Lemonade);
    auto* feeder = level->AddComponent<game::TakerFromStackToStation>();
    feeder->stack = input;
    feeder->station = station;
    feeder->OnEnable();
    auto* carrier = level->AddComponent<game::TakerFromStationToStack>();
    carrier->station = station;
    carrier->stack = output;
    auto* flying = engine::GameObject::Create("Pizza", &level->transform());
    flying->SetActive(false);
    carrier->pizza = flying;
    auto* a = engine::GameObject::Create("A", &level->transform());
    auto* b = engine::GameObject::Create("B", &level->transform());
    b->transform().SetPosition({2, 0, 0});
    carrier->points = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)};
    carrier->OnEnable();

    input->AddProductToStack();
    input->AddProductToStack();
    EXPECT_EQ(station->needProductCount, 1) << "only one input at a time from the pad";
    EXPECT_EQ(input->CurrentCount(), 1);
    Run(1.05f);
    EXPECT_EQ(station->needProductCount, 1) << "the finish takes the next input";
    EXPECT_EQ(input->CurrentCount(), 0);
    EXPECT_TRUE(flying->activeSelf());
    EXPECT_EQ(output->CurrentCount(), 0) << "counted on arrival";
    Run(1.5f);
    EXPECT_EQ(output->CurrentCount(), 1);
    Run(1.5f);
    EXPECT_EQ(output->CurrentCount(), 2);
    EXPECT_FALSE(flying->activeSelf());
    EXPECT_NEAR(flying->transform().position().x, 2, 1e-3f);
}

struct Recorded : game::AnimatedProgressBar {
    float shown = -1;
    void UpdateView(float v) override { shown = v; }
};

// The bars: the plain one shows a ratio, the animated one never looks empty, shows nothing for a maximum
// of 0, and says when its animation reached the target.
TEST_F(ProductionStationTest, BarsShowRatiosAndTheAnimatedOneItsMinimumFill) {
    auto* go = engine::GameObject::Create("Bars", &level->transform());
    auto* plain = go->AddComponent<game::ProgressBar>();
    plain->image = go->AddComponent<engine::Image>();
    plain->SetValue(3, 4);
    EXPECT_FLOAT_EQ(plain->Value(), 0.75f);

    auto* animated = go->AddComponent<Recorded>();
    EXPECT_FLOAT_EQ(animated->GetViewValue(0), 0.01f);
    EXPECT_FLOAT_EQ(animated->GetViewValue(1.5f), 1);
    animated->maximumValue = 0;
    EXPECT_FLOAT_EQ(animated->GetViewValue(0.5f), 0);
    animated->maximumValue = 1;
    int reached = 0;
    auto c = animated->OnTargetValueReached.Subscribe([&] { ++reached; });
    animated->UpdateProgressTo(0.5f, 0.2f);
    Run(0.1f);
    EXPECT_EQ(reached, 0);
    Run(0.2f);
    EXPECT_GE(reached, 1);
    EXPECT_NEAR(animated->shown, 0.01f + 0.5f * 0.99f, 1e-4f);
    int before = reached;
    animated->Init(0.5f);
    EXPECT_EQ(reached, before + 1) << "Init at the last target counts too";
    animated->Init(0.2f);
    EXPECT_EQ(reached, before + 1);
}

}  // namespace
}  // namespace productstest
