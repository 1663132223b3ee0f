// The shipped design spot as the main levels place it: its for-sale sign goes when the spot's keys gate
// opens, and stays gone when the level is played again after the purchase (the gate of a bought spot is
// switched off on reload, so it never opens again to take the sign away).
#include "../WholeGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/construction/design/DesignSelectionSaver.h"
#include "game/foundation/activators/ObjectsActivatorSaver.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

GameObject* Child(GameObject& root, const std::string& name) {
    engine::Transform* t = root.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

class ShippedDesignSpotTest : public ::testing::Test {
protected:
    // The spot under a parent that is switched on once the saved states (if any) are handed over.
    GameObject* Spot(const game::DesignSelectionState* selection, const game::ObjectActivatorData* sign) {
        auto* parent = GameObject::Create("Area");
        parent->SetActive(false);
        GameObject* spot = game.container().InstantiatePrefab("Templates/Economy/DesignSpot", &parent->transform());
        if (!spot) return nullptr;
        if (selection) spot->GetComponent<game::DesignSelectionSaver>()->Deserialize(*selection);
        GameObject* forSale = Child(*spot, "ForSaleSign");
        saver = forSale ? forSale->GetComponent<game::ObjectsDeActivatorSaver>() : nullptr;
        if (saver && sign) saver->Deserialize(*sign);
        parent->SetActive(true);
        game.world().Run(10, 1.f / 30);
        return spot;
    }

    unittest::WholeGame game{"design-spot"};
    game::ObjectsDeActivatorSaver* saver = nullptr;
};

TEST_F(ShippedDesignSpotTest, TheSignStandsUntilTheSpotIsBoughtAndStaysGoneOnReload) {
    GameObject* spot = Spot(nullptr, nullptr);
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(saver, nullptr) << "the sign keeps whether it is gone";
    GameObject* sign = Child(*spot, "ForSaleSign");
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_TRUE(saver->Serialize().State);

    game::DesignSelectionState bought;
    bought.Bought = true;
    bought.SelectedDesignIndex = 0;
    game::ObjectActivatorData gone;
    gone.State = false;
    GameObject* reloaded = Spot(&bought, &gone);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(Child(*reloaded, "ForSaleSign")->activeSelf());
    EXPECT_FALSE(Child(*reloaded, "Purchase")->activeSelf());
    EXPECT_TRUE(Child(*reloaded, "GreenKiosk")->activeSelf());
}

}  // namespace
