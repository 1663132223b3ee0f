#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class IPermanentBoostersSystem;
class UnitBuildingStatsRegulator;

// Turns the permanent building booster into shorter building cooldowns, whenever the player's
// boosters change. A running timed boost keeps its own timings; its end calls UpdateStats again.
class PlayerBuildingBooster : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerBuildingBooster::BoostersSystem);
    }

    IPermanentBoostersSystem* BoostersSystem = nullptr;

    void UpdateStats();

    void Start() override;
    void OnDestroy() override { changed_.Disconnect(); }

private:
    UnitBuildingStatsRegulator* Regulator();

    engine::Ref<UnitBuildingStatsRegulator> regulator_;
    engine::Connection changed_;
};

}  // namespace game
