/*
 * Checks the rent a building earns from its completed floors, both freshly built and restored from
 * a save. The fixture fixes the rent multiplier and the designs' rewards, so each expected sum can
 * be worked out by hand. MakePayingBuilding must come before AddIncome, which attaches the income
 * component to the current building, and both come before Initialize.
 */
#include "BuildingFixture.h"

#include "engine/canvas/Graphic.h"
#include "game/construction/design/PassiveIncome.h"
#include "game/construction/design/PassiveIncomeView.h"
#include "game/economy/drops/DropSettings.h"

namespace buildingtest {

// The building's rent: a Rent row counting 2 to 2, designs paying 10 (the first of each list) and 20.
class BuildingIncomeTest : public BuildingFixture {
protected:
    BuildingIncomeTest() {
        game::Drop rent;
        rent.Source = game::EDropSource::Rent;
        // Certain to drop, and always 2 of it, so no chance enters the sums.
        rent.dropChance = 100;
        rent.Type = game::DropType::Money;
        rent.count = {2, 2};
        drops.Drops.push_back(rent);
        container.Bind<game::DropSettings>().FromInstance(drops);
    }
    game::MultiStoreyBuilding* MakePayingBuilding() {
        MakeBuilding();
        auto* storage = building->gameObject().GetComponent<game::FloorDesignsStorage>();
        // Roof designs are left out and keep their own reward. MakeBuilding creates new designs
        // each time, so the rewards have to be set again for every building.
        for (auto* list : {&storage->InitialFloors, &storage->Floors})
            for (size_t i = 0; i < list->size(); ++i) (*list)[i]->MoneyReward = i == 0 ? 10 : 20;
        return building;
    }
    game::BuildingPassiveIncome* AddIncome() {
        auto* income = container.InstantiateComponent<game::BuildingPassiveIncome>(building->gameObject());
        income->cooldown = 30;
        income->divider = 4;
        return income;
    }

    game::DropSettings drops;
};

TEST_F(BuildingIncomeTest, CompletedFloorsPayTheirDesignsRewardTimesTheRentAndTheViewShowsIt) {
    MakePayingBuilding();
    auto* income = AddIncome();
    building->Initialize();
    Frames(1);
    EXPECT_FALSE(income->Running()) << "no floor, no rent";
    // Asking for the income with no completed floor gives 0.
    EXPECT_EQ(income->CalculateIncome(), 0);

    BuyAndBuild(0);
    EXPECT_TRUE(income->Running());
    BuyAndBuild(1);
    // The first floor takes design 0 of the opening list, worth 10, and the second takes design 1
    // of the later list, worth 20: 20 + 40 = 60.
    EXPECT_EQ(income->CalculateIncome(), 10 * 2 + 20 * 2);

    auto* viewObject = engine::GameObject::Create("view");
    auto* incomeText = engine::GameObject::Create("income", &viewObject->transform())->AddComponent<engine::Text>();
    auto* view = viewObject->AddComponent<game::PassiveIncomeView>();
    view->passiveIncome = engine::Ref<engine::Component>(income);
    view->incomeText = engine::Ref<engine::Text>(incomeText);
    // The text shows the calculated income of 60, not the 12 passed in.
    view->Show(12);
    EXPECT_EQ(incomeText->text(), "income: +60");
}

TEST_F(BuildingIncomeTest, FloorsRestoredFromASavePayWithoutWaitingForANewOne) {
    MakePayingBuilding();
    building->Initialize();
    BuyAndBuild(0);
    BuyAndBuild(1);
    const game::BuildingState saved = SavedState();

    auto* old = building;
    // The steps of Reload are done by hand here, because the rewards and the income component must
    // be added before Initialize.
    MakePayingBuilding();
    building->saver->Deserialize(saved);
    engine::DestroyImmediate(&old->gameObject());
    auto* income = AddIncome();
    // A frame passes with the saved floors loaded but the building not initialised, and the income
    // must stay idle.
    Frames(1);
    EXPECT_FALSE(income->Running()) << "the building has not started yet";
    building->Initialize();
    // Checked without a frame after Initialize: the two restored floors are enough to start the
    // rent.
    EXPECT_TRUE(income->Running());
    EXPECT_EQ(income->CalculateIncome(), 60);
}

}  // namespace buildingtest
