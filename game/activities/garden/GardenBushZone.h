#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/abilities/tools/ToolSites.h"

#include <vector>

namespace game {

class GardenBush;
class UnitLawnMower;

// The mowing zone: tells the mower of the unit inside which old bush to cut and when to stop.
class GardenBushZone : public engine::Component, public IGardenBushZone {
public:
    std::vector<engine::Ref<GardenBush>> gardenBushes;

    UnitLawnMower* GetMower() const { return unitLawnMower_.Get(); }
    // Remembers the mower and gives out the first old bush, when there is one.
    bool CheckOldBush(UnitLawnMower& mower, IGardenBush*& bush) override;
    void PlayerExit() override { unitLawnMower_.Reset(); }

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("gardenBushes", &GardenBushZone::gardenBushes);
    }

private:
    engine::Ref<UnitLawnMower> unitLawnMower_;
    engine::Connections connections_;
};

}  // namespace game
