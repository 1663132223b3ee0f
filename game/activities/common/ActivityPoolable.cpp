/*
 * Readies a pooled object for use: finds its collider and body, places it and hands it to physics.
 * References already set are kept, and an object lacking either part is still placed.
 */
#include "game/activities/common/ActivityPoolable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void ActivityPoolable::Awake() {
    if (!collider) collider = engine::Ref(gameObject().GetComponent<engine::Collider>());
    if (!rigidbody) rigidbody = engine::Ref(gameObject().GetComponent<engine::Rigidbody>());
}

void ActivityPoolable::Reinitialize(const ActivityPoolableReinitializingInfo& info) {
    // The parent goes first because the local scale counts against it: Scale 1 under a parent
    // scaled by 2 shows at size 2.
    transform().SetParent(info.Parent, true);
    transform().SetPositionAndRotation(info.Position, info.Rotation);
    transform().SetLocalScale(info.Scale);
    if (auto* body = Body()) {
        body->WakeUp();
        body->SetIsKinematic(false);
    }
    if (auto* c = ColliderOf()) c->SetEnabled(true);
}

}  // namespace game
