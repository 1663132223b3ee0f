#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class UnitCollisionTrigger;

// A wall part that is solid only for a unit facing into it: while a unit is inside its trigger, its
// collider blocks whenever the angle between the unit's and the wall's forward lies in the window.
class BlockingWallSection : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("lowBlockingAngle", &BlockingWallSection::lowBlockingAngle)
            .Field("highBlockingAngle", &BlockingWallSection::highBlockingAngle)
            .Field("blockingCollider", &BlockingWallSection::blockingCollider)
            .Field("collisionTrigger", &BlockingWallSection::collisionTrigger);
    }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Degrees between two directions; 0 when either is (nearly) zero.
    static float Angle(engine::Vector3 from, engine::Vector3 to);
    bool Blocking() const;
    bool HavePlayer() const { return havePlayer; }

    float lowBlockingAngle = 0;
    float highBlockingAngle = 90;
    engine::Ref<engine::Collider> blockingCollider;
    engine::Ref<UnitCollisionTrigger> collisionTrigger;

private:
    void SetBlocking(bool block);

    bool havePlayer = false;
    engine::Ref<engine::GameObject> player;
    engine::Connections connections_;
};

}  // namespace game
