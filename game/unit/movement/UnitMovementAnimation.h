#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class UnitMovement;

// Blends the unit's walk in and out: the animator's "Movement" goes toward 1 while the unit wants to
// walk and toward 0 when it stops, damped over demp seconds.
class UnitMovementAnimation : public engine::Component {
public:
    static constexpr const char* kMovementParameter = "Movement";
    static constexpr float kWalkingThreshold = 1e-5f;

    float demp = 0.1f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<game::UnitMovement> unitMovement;

    void Awake() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("demp", &UnitMovementAnimation::demp)
            .Field("animator", &UnitMovementAnimation::animator)
            .Field("unitMovement", &UnitMovementAnimation::unitMovement);
    }
};

}  // namespace game
