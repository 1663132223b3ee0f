#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/abilities/tools/ToolSites.h"

namespace game {

class ProductionStation;
class ProductStack;
class UnitFishing;

// The fishing spot: its station catches fish for the one unit fishing here until the fish pad is full.
class FishingZone : public engine::Component, public IFishingZone {
public:
    engine::Ref<ProductionStation> productionStation;
    engine::Ref<ProductStack> productStack;

    ProductionStation* GetProductionStation() const { return productionStation.Get(); }
    UnitFishing* GetUnit() const { return unitFishing_.Get(); }
    IProductionStation* Station() const override;
    bool StackIsFull() const override;
    void SetUnit(UnitFishing& unit) override { unitFishing_ = &unit; }
    engine::Vector3 FishingPoint() const override { return transform().position(); }
    // Forgets the unit only when it is the one fishing here.
    void ResetUnit(UnitFishing& unit) override;

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("productionStation", &FishingZone::productionStation).Field("productStack", &FishingZone::productStack);
    }

private:
    void OnStackChanged();

    engine::Ref<UnitFishing> unitFishing_;
    engine::Connections connections_;
};

}  // namespace game
