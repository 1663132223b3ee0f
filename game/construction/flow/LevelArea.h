#pragma once

#include "engine/core/Ref.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/flow/ILevelActivityZone.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/economy/moneycase/IPassiveIncome.h"
#include "game/foundation/levels/LevelAreaBase.h"
#include "game/foundation/tools/Interface.h"
#include "game/unit/player/Player.h"

#include <vector>

namespace game {

// The root of every level area template: one building site with its objects and its per-level state.
class LevelArea : public LevelAreaBase {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Player", &LevelArea::Player);
        r.Field("Building", &LevelArea::Building);
        r.Field("OneStoreyBuildings", &LevelArea::OneStoreyBuildings);
        r.Field("AdBlockingBuildings", &LevelArea::AdBlockingBuildings);
        r.Field("SaveablesRegistry", &LevelArea::SaveablesRegistry);
        r.Field("LevelGoal", &LevelArea::LevelGoal);
        r.Field("PassiveIncome", &LevelArea::PassiveIncome);
        r.Field("ParkingLotZone", &LevelArea::ParkingLotZone);
        r.Field("GarbageZone", &LevelArea::GarbageZone);
        r.Field("GolfZone", &LevelArea::GolfZone);
        r.Inject(&LevelArea::signalBus_);
    }

    void Awake() override;

    engine::Ref<game::Player> Player;
    // The site's multi-storey building; none on a level without one.
    engine::Ref<MultiStoreyBuilding> Building;
    // The site's one-storey buildings, in the order the builder-bot offer looks at them.
    std::vector<engine::Ref<OneStoryBuilding>> OneStoreyBuildings;
    // Interstitials wait until one of these is built; an empty list holds none back.
    std::vector<engine::Ref<OneStoryBuilding>> AdBlockingBuildings;
    // The activity sites' zones; each may be absent.
    Interface<ILevelActivityZone> ParkingLotZone;
    Interface<ILevelActivityZone> GarbageZone;
    Interface<ILevelActivityZone> GolfZone;
    // The buying zones of the garbage, golf and car park zones, in this order, for those that exist.
    std::vector<engine::Ref<BuyingZone>> ZonesBuy;
    bool AllowsAds() const override;
    engine::GameObject* ParkingLotBuyZoneObject() const override;
    IPassiveIncome* Income() const { return dynamic_cast<IPassiveIncome*>(PassiveIncome.Get()); }
};

}  // namespace game
