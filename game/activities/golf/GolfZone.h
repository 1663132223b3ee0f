#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/flow/ILevelActivityZone.h"
#include "game/residents/activity/ActivityZone.h"

#include <vector>

namespace game {

class GolfTrack;

// The golf site as the level sees it: its courses, where its bot waits, and the zone that opens it.
class GolfZone : public ActivityZone, public ILevelActivityZone {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("GolfTracks", &GolfZone::GolfTracks).Field("BotPlace", &GolfZone::BotPlace).Field("BuyingZone", &GolfZone::BuyingZone_);
    }

    LevelActivityZoneKind ZoneKind() const override { return LevelActivityZoneKind::Golf; }
    BuyingZone* ZoneBuyingZone() const override { return BuyingZone_.Get(); }
    // Golf money is worth offering while some course stands in the level.
    bool SiteActive() const override;

    std::vector<engine::Ref<GolfTrack>> GolfTracks;
    engine::Ref<engine::GameObject> BotPlace;
    engine::Ref<BuyingZone> BuyingZone_;
};

}  // namespace game
