#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/unit/stack/ProductTypeEnum.h"
#include "game/abilities/tools/ToolSites.h"

#include <vector>

namespace game {

class ProductStack;
class UnitStackHolder;

// A workplace that turns time into products for the unit standing in its zone, one unit at a time and
// the others waiting in order of arrival; an upgrade of its business changes the output. Only the mode
// in which a unit must stay is built so far.
class ProductionStation : public engine::Component, public IProductionStation {
public:
    engine::Event<> FinishPrepare;
    // Every frame once the preparation is past prepareInterval.
    engine::Event<> OnProgressReady;

    ProductTypeEnum productType = ProductTypeEnum::None;
    float prepareTimeLimit = 1;
    bool considerTimeLimitFactor = true;
    float prepareInterval = 0.75f;
    // Finished products go onto this pad instead of into the unit's hands.
    bool addToProductStack = false;
    engine::Ref<ProductStack> productStack;

    UnitStackHolder* GetUnitStackHolder() const override { return unitStackHolder_.Get(); }
    bool Occupied() const { return GetUnitStackHolder() != nullptr; }
    bool OccupiedBy(const UnitStackHolder& unit) const { return GetUnitStackHolder() == &unit; }
    float Progress() const override { return prepareTimeLimitInternal_ > 0 ? prepareTime_ / prepareTimeLimitInternal_ : 0; }
    engine::Event<>& ProgressReady() override { return OnProgressReady; }
    engine::Event<>& PrepareFinished() override { return FinishPrepare; }
    float PrepareTimeLimitInternal() const { return prepareTimeLimitInternal_; }
    bool CanWork() const { return canWork_; }

    void SetUnitHolder(UnitStackHolder* unit);
    void RemoveUnit(UnitStackHolder& unit);
    void SetCanWork(bool canWork) { canWork_ = canWork; }

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("productType", &ProductionStation::productType)
            .Field("prepareTimeLimit", &ProductionStation::prepareTimeLimit)
            .Field("considerTimeLimitFactor", &ProductionStation::considerTimeLimitFactor)
            .Field("prepareInterval", &ProductionStation::prepareInterval)
            .Field("addToProductStack", &ProductionStation::addToProductStack)
            .Field("productStack", &ProductionStation::productStack);
    }

private:
    engine::Ref<UnitStackHolder> unitStackHolder_;
    std::vector<engine::Ref<UnitStackHolder>> waitingUnits_;
    float prepareTimeLimitInternal_ = 1;
    float prepareTime_ = 0;
    bool canWork_ = false;
};

}  // namespace game
