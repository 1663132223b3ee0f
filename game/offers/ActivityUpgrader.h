/*
 * Declares a component whose references and settings are filled through Reflect, which also
 * registers Upgrade by name. Upgrade changes the referenced objects and then raises OnUpgrade, the
 * hook by which UpgradeSaver records the change. The visual part outlives the call in tweens owned
 * by the component.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/animations/OwnedTweens.h"
#include "game/unit/stack/ProductTypeEnum.h"

#include <vector>

namespace game {

class FoodEstablishmentActivityPoint;
class ProductStack;
class ProductionStation;
class UnitStackHolder;

// Turns a business into its upgraded version: another product on its station and pads, upgraded
// counters, the new look swapped in for the old one, and its bots' hands emptied of the old product.
class ActivityUpgrader : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("upgradeProductType", &ActivityUpgrader::upgradeProductType)
            .Field("upgradeProductPrefab", &ActivityUpgrader::upgradeProductPrefab)
            .Field("productionStation", &ActivityUpgrader::productionStation)
            .Field("productStacks", &ActivityUpgrader::productStacks)
            .Field("activities", &ActivityUpgrader::activities)
            .Field("botsStackHolder", &ActivityUpgrader::botsStackHolder)
            .Field("defaultObjects", &ActivityUpgrader::defaultObjects)
            .Field("upgradeObjects", &ActivityUpgrader::upgradeObjects)
            .Field("itemsScaleTime", &ActivityUpgrader::itemsScaleTime)
            .Method("Upgrade", &ActivityUpgrader::Upgrade);
    }

    void Upgrade();
    // The delayed part of the swap uses this component, so its tweens must not outlive it.
    void OnDestroy() override { tweens_.KillAll(); }

    ProductTypeEnum upgradeProductType = ProductTypeEnum::None;
    // Given to the product stacks only; the station receives just the type.
    engine::TemplateRef upgradeProductPrefab;
    engine::Ref<ProductionStation> productionStation;
    std::vector<engine::Ref<ProductStack>> productStacks;
    std::vector<engine::Ref<FoodEstablishmentActivityPoint>> activities;
    std::vector<engine::Ref<UnitStackHolder>> botsStackHolder;
    // Shrunk and deactivated, not destroyed.
    std::vector<engine::Ref<engine::GameObject>> defaultObjects;
    std::vector<engine::Ref<engine::GameObject>> upgradeObjects;
    // Seconds for each half of the swap, shrinking and then growing, so the whole takes twice this
    // value.
    float itemsScaleTime = 0.3f;

    // Raised at the end of each Upgrade call, including one that replays a saved upgrade.
    engine::Event<> OnUpgrade;

private:
    void SwapVisuals();

    OwnedTweens tweens_;
};

}  // namespace game
