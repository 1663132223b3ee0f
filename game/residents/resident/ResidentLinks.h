#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/residents/activity/IActivityPoint.h"

namespace game {

class ExitPointsAggregator;
class ResidentsLifetime;

// A resident's identity wherever a resident is handed around: the point it was made for, where it may
// leave and the service that ends it. Set once, right after the resident is made.
class ResidentLinks : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    ActivityPointRef TargetActivity;
    engine::Ref<ExitPointsAggregator> ExitPoints;
    engine::Ref<game::ResidentsLifetime> ResidentsLifetime;
};

}  // namespace game
