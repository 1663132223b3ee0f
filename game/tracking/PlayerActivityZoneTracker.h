#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class ActivityZone;
class PlayerCollisionTrigger;

// Tells an activity zone when the player walks into it and out of it.
class PlayerActivityZoneTracker : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("playerCollisionTrigger", &PlayerActivityZoneTracker::playerCollisionTrigger)
            .Field("activityZone", &PlayerActivityZoneTracker::activityZone);
    }

    engine::Ref<PlayerCollisionTrigger> playerCollisionTrigger;
    engine::Ref<ActivityZone> activityZone;

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    engine::Connections connections_;
};

}  // namespace game
