/*
 * Holds the fixed timings and the references needed to change a builder's timings as its steps
 * begin. Start fills in missing references and subscribes to the builder's OnBuild; OnDestroy must
 * disconnect, because the handler captures this component's address.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class ISection;
class PlayerBuildingBooster;
class Segment;
class UnitBuilding;
class UnitBuildingStatsRegulator;

// The player builds some kinds (windows, furniture) at fixed quick timings whatever the boosters say;
// every other kind gets the boosters' timings back.
class ForceBuildingStatsSetter : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("unitBuilding", &ForceBuildingStatsSetter::unitBuilding)
            .Field("statsRegulator", &ForceBuildingStatsSetter::statsRegulator)
            .Field("buildingBooster", &ForceBuildingStatsSetter::buildingBooster)
            .Field("delayAfterAnimation", &ForceBuildingStatsSetter::delayAfterAnimation)
            .Field("cooldown", &ForceBuildingStatsSetter::cooldown)
            .Field("cooldownInMotion", &ForceBuildingStatsSetter::cooldownInMotion);
    }

    engine::Ref<UnitBuilding> unitBuilding;
    engine::Ref<UnitBuildingStatsRegulator> statsRegulator;
    engine::Ref<PlayerBuildingBooster> buildingBooster;
    // These three are 0.425 of UnitBuilding's defaults of 0.1, 0.2 and 0.4: for the cooldown, 0.2
    // * 0.425 = 0.085.
    float delayAfterAnimation = 0.0425f;
    float cooldown = 0.085f;
    float cooldownInMotion = 0.17f;

    void Start() override;
    void OnDestroy() override { connection_.Disconnect(); }

private:
    void Build(ISection& section);

    engine::Connection connection_;
};

}  // namespace game
