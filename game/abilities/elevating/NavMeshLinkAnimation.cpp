/*
 * Sets the animator's jump trigger whenever the agent's link mover reports that it starts across a
 * link, until the component is destroyed.
 */
#include "game/abilities/elevating/NavMeshLinkAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshLinkMover.h"

namespace game {

static const engine::ComponentRegistration<NavMeshLinkAnimation> STOREYLINE_UNIQUE_NAME(registration)("NavMeshLinkAnimation");

void NavMeshLinkAnimation::Start() {
    // References filled in beforehand win; otherwise the animator is sought from this object down
    // and the mover from it up.
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!linkMover) linkMover = gameObject().GetComponentInParent<engine::NavMeshLinkMover>(true);
    auto* mover = linkMover.Get();
    if (!mover) return;
    connection_ = mover->LinkingStarted.Subscribe([this] {
        if (auto* a = animator.Get()) a->SetTrigger(kJump);
    });
}

}  // namespace game
