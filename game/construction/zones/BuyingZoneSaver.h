/*
 * Carries a zone's record between the save and the zone: Deserialize only stores it, and Start
 * applies it, so a record must arrive before Start to reach the zone.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/zones/BuyingZoneState.h"

#include <optional>

namespace game {

class BuyingZone;

// Keeps a zone's progress across reloads, for zones that no owner saves.
class BuyingZoneSaver : public LevelSaveable<BuyingZoneState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("buyingZone", &BuyingZoneSaver::buyingZone);
    }

    BuyingZoneState Serialize() override;
    void Deserialize(const BuyingZoneState& state) override { this->state = state; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<BuyingZone> buyingZone;
    // Empty until a record is loaded or Serialize first runs; an empty one makes Start leave the
    // zone as it is.
    std::optional<BuyingZoneState> state;

private:
    engine::Connections connections_;
};

}  // namespace game
