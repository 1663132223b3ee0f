#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class IPermanentBoostersSystem;
class UnitMovementStatsRegulator;

// Turns the permanent speed booster into a faster walk, whenever the player's boosters change. A
// running timed boost keeps its own speed; its end calls UpdateStats again.
class PlayerMovementBooster : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerMovementBooster::BoostersSystem);
    }

    IPermanentBoostersSystem* BoostersSystem = nullptr;

    // The unit's speed without any booster.
    float InitialSpeed();
    void UpdateStats();

    void Start() override;
    void OnDestroy() override { changed_.Disconnect(); }

private:
    UnitMovementStatsRegulator* Regulator();

    engine::Ref<UnitMovementStatsRegulator> regulator_;
    engine::Connection changed_;
};

}  // namespace game
